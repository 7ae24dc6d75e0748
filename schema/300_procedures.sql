/* Procedures the family's modules call. */

/* Sets a value in the attachment's user context (read back with
   RDB$GET_CONTEXT('USER_SESSION', name)): the entity index '_DB' of a database that keeps
   several entities, set by the client-settings accessor after it connects. */
SET TERM ^ ;

CREATE PROCEDURE SET_CONTEXTO (
    NOME VARCHAR(80),
    VALOR VARCHAR(255)
) AS
    DECLARE VARIABLE EXISTIA INTEGER;
BEGIN
    EXISTIA = RDB$SET_CONTEXT('USER_SESSION', :NOME, :VALOR);
END^

SET TERM ; ^
