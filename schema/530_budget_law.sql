/* The budget law as its court document and the annual accounts read it: the appropriations of the
   law (DESORC) with their organisational, functional-programmatic, expense-group and resource
   classification, the revenue estimate of each code, the level of the revenue classes, the expense
   groups, the kind of each resource link, and RECEITA_NIVEL, a period's revenue amounts per record
   with the record's level-2 class. */

/* An appropriation of the law: power, body and unit (the parts of CODLO); function, subfunction,
   program and action (the parts of CFPRO); the expense group (the second digit of CATEC) and the
   resource link (VINCODIGO). */
ALTER TABLE DESORC ADD PODER VARCHAR(2);
ALTER TABLE DESORC ADD ORGAO VARCHAR(2);
ALTER TABLE DESORC ADD UNIDADE VARCHAR(3);
ALTER TABLE DESORC ADD FUNCAO VARCHAR(2);
ALTER TABLE DESORC ADD SUBFUNCAO VARCHAR(3);
ALTER TABLE DESORC ADD PROGRAMA VARCHAR(4);
ALTER TABLE DESORC ADD PROJATIV VARCHAR(4);
ALTER TABLE DESORC ADD GRUPO VARCHAR(1);
ALTER TABLE DESORC ADD VINGRUPO VARCHAR(4);
ALTER TABLE DESORC ADD VINCODIGO VARCHAR(4);

CREATE INDEX IX_DESORC_UNIDADE ON DESORC (PODER, ORGAO, UNIDADE);
CREATE INDEX IX_DESORC_FUNCAO ON DESORC (FUNCAO, SUBFUNCAO);

/* The law's revenue estimate of the code (deductions negative). */
ALTER TABLE RECORC ADD TOTOR NUMERIC(18,2) DEFAULT 0;

/* The level of a revenue class: 1 the category ("1", "2", "7", "9"), 2 its origin ("11", "17",
   "95"), and so on down to the classes the records are booked on. */
ALTER TABLE RECTAB ADD NIVEL SMALLINT;

/* Expense groups: the second digit of an expense nature ("3.1.90.11.00" is group 1, personnel);
   9 is the contingency reserve. */
CREATE TABLE TABGRUPO (
    GRUPO VARCHAR(1) NOT NULL,
    NOME VARCHAR(60),
    CONSTRAINT PK_TABGRUPO PRIMARY KEY (GRUPO)
);

/* The kind of a resource link: 'R' (or none) ordinary resources, anything else earmarked. */
ALTER TABLE VINCODIGO ADD TIPO VARCHAR(1);

SET TERM ^ ;

/* One row per revenue record (RECDIS) with its amounts for the period DT_INI..DT_FIM:
   ORCADA_INICIAL the initial forecast, ORCADA_ATUAL that forecast with its updates up to DT_FIM,
   MES and ATUAL the collections (deductions and their reversals included, as booked) in the
   period and up to DT_FIM, read like DESPESA_NIVEL (320_execution.sql). N2 and NOME2 are the
   record's level-2 class: the code and name of the RECTAB row of level 2 whose code begins with
   the same two digits as the record's (the first in code order when several do), null when there
   is none. An extra-budget record (EXTRA 'S') is no revenue of the budget and has no class, so
   that what it forecasts never reaches a class's estimate. */
CREATE PROCEDURE RECEITA_NIVEL (
    DT_INI DATE,
    DT_FIM DATE
) RETURNS (
    FICHA INTEGER,
    ORCADA_INICIAL NUMERIC(18,2),
    ORCADA_ATUAL NUMERIC(18,2),
    MES NUMERIC(18,2),
    ATUAL NUMERIC(18,2),
    N2 VARCHAR(25),
    NOME2 VARCHAR(60)
) AS
    DECLARE VARIABLE CODRE VARCHAR(30);
    DECLARE VARIABLE EXTRA VARCHAR(1);
BEGIN
    FOR SELECT FICHA, TOTOR, CODRE, EXTRA FROM RECDIS INTO :FICHA, :ORCADA_INICIAL, :CODRE, :EXTRA DO
    BEGIN
        SELECT :ORCADA_INICIAL + COALESCE(SUM(VALOR), 0) FROM RECALP
        WHERE FICHA = :FICHA AND DTLAN + 0 <= :DT_FIM
        INTO :ORCADA_ATUAL;

        SELECT COALESCE(SUM(IIF(DTLAN >= :DT_INI, VAREC, 0)), 0), COALESCE(SUM(VAREC), 0) FROM RECEIT
        WHERE FICHA = :FICHA AND DTLAN + 0 <= :DT_FIM
        INTO :MES, :ATUAL;

        N2 = NULL;
        NOME2 = NULL;
        IF (EXTRA = 'N') THEN
            SELECT FIRST 1 CODRE, NOMRE FROM RECTAB
            WHERE NIVEL = 2 AND CODRE STARTING WITH SUBSTRING(:CODRE FROM 1 FOR 2)
            ORDER BY CODRE
            INTO :N2, :NOME2;

        SUSPEND;
    END
END^

SET TERM ; ^
