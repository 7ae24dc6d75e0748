/* The court identity the registration screens edit: the persons responsible for commitments and
   liquidations of each entity, and the address of each fund. */

ALTER TABLE TABEMPRESA ADD NOME_ADMIN1 VARCHAR(40);
ALTER TABLE TABEMPRESA ADD NOME_ADMIN2 VARCHAR(40);
ALTER TABLE TABEMPRESA ADD CPF_ADMIN2 VARCHAR(14);

/* CPF_ADMIN1 comes with the XML documents (400_xml_documents.sql). */

ALTER TABLE CADFUNDO ADD CGC VARCHAR(20);
ALTER TABLE CADFUNDO ADD ENDERECO VARCHAR(80);
ALTER TABLE CADFUNDO ADD BAIRRO VARCHAR(60);
ALTER TABLE CADFUNDO ADD CEP VARCHAR(10);

/* The family's lock on changes to an entity. Other modules maintain the real rule; this stand-in
   refuses an update while the attachment's session variable BLOQUEIO_ENTIDADE is 'S', so that a
   test can tell whether the trigger is active. The entity screen's own writes pass it by the
   variable GRAVACAO_TELA_ENTIDADE of their transaction, which ends with that transaction: the lock
   is never off for anyone else, not even while the screen waits on a row or when its program dies. */
CREATE EXCEPTION E_BLOQUEIO_ENTIDADE 'Alteração de entidade bloqueada';

SET TERM ^ ;
CREATE TRIGGER TU_TABEMPRESA_BLOQUEIO_ENTIDADE FOR TABEMPRESA ACTIVE BEFORE UPDATE POSITION 0 AS
BEGIN
  IF (RDB$GET_CONTEXT('USER_SESSION', 'BLOQUEIO_ENTIDADE') = 'S'
      AND RDB$GET_CONTEXT('USER_TRANSACTION', 'GRAVACAO_TELA_ENTIDADE') IS DISTINCT FROM 'S') THEN
    EXCEPTION E_BLOQUEIO_ENTIDADE;
END^
SET TERM ; ^
