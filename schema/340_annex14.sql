/* What the monthly annex-14 pair reads besides the execution tables: the commitment's process,
   description, bid and contract receipts, modality text and nature parts, the key a commitment
   carried from the year before had then (PKEMPR), the payments of a liquidation (DESSUB) with the
   kind of their financial document, the justification of a payment order paid out of order, the
   revenue orders of the withheld amounts (ORDCRE) and the officer who orders the entity's expense.
   Whether a commitment's bid was joined as a carona is on CADLICITACAO (610_workbooks.sql).
   DTENVIO_JUV on DESPES, VIEWLIQ, DESSUB and RECEIT tells a movement already sent to the court. */

ALTER TABLE DESPES ADD PROC VARCHAR(20);
ALTER TABLE DESPES ADD PRODU BLOB SUB_TYPE TEXT;
ALTER TABLE DESPES ADD LICITACAO_JUV VARCHAR(20);
ALTER TABLE DESPES ADD CONTRATO_JUV VARCHAR(20);
ALTER TABLE DESPES ADD LICIT VARCHAR(60);
ALTER TABLE DESPES ADD CATEGORIA VARCHAR(1);
ALTER TABLE DESPES ADD GRUPO VARCHAR(1);
ALTER TABLE DESPES ADD MODALIDADE VARCHAR(2);
ALTER TABLE DESPES ADD ELEMENTO VARCHAR(2);
ALTER TABLE DESPES ADD PKEMPR INTEGER;

ALTER TABLE VIEWLIQ ADD PRODU BLOB SUB_TYPE TEXT;

/* 2 and 3 are the two kinds of financial document the court tells apart; anything else is the
   third kind. */
ALTER TABLE RATEIO_PAGAMENTO ADD TIPODOCFINAN SMALLINT;

ALTER TABLE ORDPAG ADD JUSTIFICATIVA VARCHAR(500);
ALTER TABLE TABEMPRESA ADD CPF_ORDENA VARCHAR(14);

/* The payments of a liquidation: payment NUMSUB of commitment PKEMP pays its liquidation NUMLIQ
   on DTPAG. RATEIO_PAGAMENTO apportions it (same PKEMP and NUMSUB), DESCSUB withholds from it. */
CREATE TABLE DESSUB (
    PKEMP INTEGER NOT NULL,
    NUMSUB INTEGER NOT NULL,
    NUMLIQ INTEGER,
    DTPAG DATE,
    DTENVIO_JUV DATE,
    CONSTRAINT PK_DESSUB PRIMARY KEY (PKEMP, NUMSUB),
    CONSTRAINT FK_DESSUB_1 FOREIGN KEY (PKEMP) REFERENCES DESPES (PKEMP)
);

CREATE INDEX IX_DESSUB_DTPAG ON DESSUB (DTPAG);

/* Revenue orders: the receipt of an amount withheld from payment order ORDPG. */
CREATE TABLE ORDCRE (
    ORDCRE INTEGER NOT NULL,
    ORDPG INTEGER,
    DTLAN DATE,
    EMPRESA INTEGER,
    CONSTRAINT PK_ORDCRE PRIMARY KEY (ORDCRE)
);

CREATE INDEX IX_RECEIT_PAGAMENTO ON RECEIT (PKEMP, NUMSUB);
