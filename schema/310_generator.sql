/* What the court text-file generator reads besides the accounting tables: the court identity of
   each entity (body code, manager), the funds that may deliver their own files, and the payment
   orders whose apportionment to commitments is checked before a run. */

ALTER TABLE TABEMPRESA ADD COD_JUV VARCHAR(10);
ALTER TABLE TABEMPRESA ADD CPF_GESTOR VARCHAR(14);
ALTER TABLE TABEMPRESA ADD NOME_GESTOR VARCHAR(40);

CREATE TABLE CADFUNDO (
    FUNDO VARCHAR(3) NOT NULL,
    NOMEFUNDO VARCHAR(120),
    NOMEABREVIADO VARCHAR(60),
    COD_JUV VARCHAR(15),
    CPF_GESTOR VARCHAR(14),
    NOME_GESTOR VARCHAR(80),
    CODJUVYK VARCHAR(10),
    CONSTRAINT PK_CADFUNDO PRIMARY KEY (FUNDO)
);

/* Payment orders. COMP = 'S' marks an order that pays commitments; such an order must be
   apportioned to them in RATEIO_PAGAMENTO. */
CREATE TABLE ORDPAG (
    ORDPG INTEGER NOT NULL,
    ORDPGSEQ INTEGER,
    EMPRESA INTEGER,
    DTPAG DATE,
    COMP VARCHAR(1),
    VALOR NUMERIC(18,2),
    CONSTRAINT PK_ORDPAG PRIMARY KEY (ORDPG)
);

CREATE INDEX IX_ORDPAG_DTPAG ON ORDPAG (DTPAG);
CREATE INDEX IX_RATEIO_PAGAMENTO_ORDPG ON RATEIO_PAGAMENTO (ORDPG);
