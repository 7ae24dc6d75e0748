/* What the state courts' layouts of RGF annex 1 read beyond the national statements. */

/* A commitment's own resource group (the SP court tests it), its sub-item (the
   RS court's codes are the element followed by it), and what of it was annulled or passed on to
   sub-commitments (its open balance). */
ALTER TABLE DESPES ADD FRG VARCHAR(2);
ALTER TABLE DESPES ADD SUBDESDOBRO VARCHAR(20);
ALTER TABLE DESPES ADD ANULA NUMERIC(18,2) DEFAULT 0;
ALTER TABLE DESPES ADD SUBEMPENHADO NUMERIC(18,2) DEFAULT 0;

/* The link group of a ledger movement (the SP court's pension lines). */
ALTER TABLE CONDIA_JUV ADD VINGRUPO VARCHAR(4);

/* 'A' analytic, 'S' synthetic account of the court's chart. */
ALTER TABLE CONPLA_JUV ADD TIPO VARCHAR(1);

/* The court chart's monthly ledger: the movement of each account in a month (MES 1 .. 12). */
CREATE TABLE CONPLA_JUV_MES (
    PK_CONPLA_JUV_MES INTEGER NOT NULL,
    BALCO VARCHAR(20) NOT NULL,
    MES SMALLINT NOT NULL,
    DEBIT NUMERIC(18,2) DEFAULT 0 NOT NULL,
    CREDI NUMERIC(18,2) DEFAULT 0 NOT NULL,
    CONSTRAINT PK_CONPLA_JUV_MES PRIMARY KEY (PK_CONPLA_JUV_MES)
);

CREATE INDEX IX_CONPLA_JUV_MES_BALCO ON CONPLA_JUV_MES (BALCO);

CREATE SEQUENCE GEN_CONPLA_JUV_MES;

SET TERM ^ ;

CREATE TRIGGER TBI_CONPLA_JUV_MES FOR CONPLA_JUV_MES ACTIVE BEFORE INSERT POSITION 0 AS
BEGIN
    IF (NEW.PK_CONPLA_JUV_MES IS NULL) THEN
        NEW.PK_CONPLA_JUV_MES = NEXT VALUE FOR GEN_CONPLA_JUV_MES;
END^

SET TERM ; ^
