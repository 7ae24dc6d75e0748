/* The program connects with the family's own account, DUNBRUX8 (what BRUX.INI [BRUX] User_Name
   gives when it names none), not the owner of the database: every table, view, procedure, sequence
   and exception is open to that account, and to no other. On a server another account reads,
   changes, alters and drops nothing. Keep this script last, after every object exists. */
SET TERM ^ ;
EXECUTE BLOCK AS
  DECLARE VARIABLE nome VARCHAR(63);
BEGIN
  FOR SELECT TRIM(RDB$RELATION_NAME) FROM RDB$RELATIONS
      WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0
      INTO :nome
  DO
    EXECUTE STATEMENT 'GRANT ALL ON "' || :nome || '" TO USER DUNBRUX8';
  FOR SELECT TRIM(RDB$PROCEDURE_NAME) FROM RDB$PROCEDURES
      WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0
      INTO :nome
  DO
    EXECUTE STATEMENT 'GRANT EXECUTE ON PROCEDURE "' || :nome || '" TO USER DUNBRUX8';
  FOR SELECT TRIM(RDB$GENERATOR_NAME) FROM RDB$GENERATORS
      WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0
      INTO :nome
  DO
    EXECUTE STATEMENT 'GRANT USAGE ON SEQUENCE "' || :nome || '" TO USER DUNBRUX8';
  FOR SELECT TRIM(RDB$EXCEPTION_NAME) FROM RDB$EXCEPTIONS
      WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0
      INTO :nome
  DO
    EXECUTE STATEMENT 'GRANT USAGE ON EXCEPTION "' || :nome || '" TO USER DUNBRUX8';
END^
SET TERM ; ^

/* The client settings add missing CADCLI columns, the annual accounts the newer columns of
   SITUACAO_EMPENHO, and the entity screen brings an older database's TU_TABEMPRESA_BLOQUEIO_ENTIDADE
   up to date (once, never switching it off): these take this privilege, the program's account's
   alone. */
GRANT ALTER ANY TABLE TO USER DUNBRUX8;
