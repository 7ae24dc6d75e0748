/* The multi-year plan and the budget code tables as the planning module keeps them, and the
   decrees that open additional credits: what the PPA and the credit documents read. */

/* Programs and actions of the budget. CLASSIF is the program's kind ('1' final, '2' administrative
   support, '3' public-policy management, '4' services to the state, anything else special
   operation); TIPO the action's ('1' project, '2' activity, '3' special operation). */
CREATE TABLE TABPROGRAMA (
    PROGRAMA VARCHAR(4) NOT NULL,
    NOME VARCHAR(255),
    PUBLICO VARCHAR(255),
    OBJETIVO BLOB SUB_TYPE TEXT,
    CLASSIF VARCHAR(1),
    CONSTRAINT PK_TABPROGRAMA PRIMARY KEY (PROGRAMA)
);

CREATE TABLE TABPROJATIV (
    PROJATIV VARCHAR(4) NOT NULL,
    NOME VARCHAR(255),
    TIPO VARCHAR(1),
    INDICADOR VARCHAR(1000),
    CODCADUNIMEDIDA INTEGER,
    CONSTRAINT PK_TABPROJATIV PRIMARY KEY (PROJATIV)
);

/* The budget units under each body are TABUNIDADE, with the code relations (510_code_relations.sql). */

/* Units of measure of the plan's goals. */
CREATE TABLE PPA_CADUNIMEDIDA (
    CODIGO INTEGER NOT NULL,
    DESCRICAO VARCHAR(60),
    CONSTRAINT PK_PPA_CADUNIMEDIDA PRIMARY KEY (CODIGO)
);

/* The plan's laws. The plan in force has TIPO_LANC 'NV' and MODULO 'PPA'; ANOINI and ANOFIM are
   its first and last year ('0000' or empty when not told). */
CREATE TABLE PPA_CADASTRO (
    CODLEI INTEGER NOT NULL,
    DTAPROV DATE,
    TIPO_LANC VARCHAR(2),
    MODULO VARCHAR(3),
    ANOINI VARCHAR(4),
    ANOFIM VARCHAR(4),
    CONSTRAINT PK_PPA_CADASTRO PRIMARY KEY (CODLEI)
);

/* Programs of the plan: PPA 'S' when reported in the plan, LDO 'S' when in the guidelines law. */
CREATE TABLE PPA_PROGRAMA (
    CODPROG INTEGER NOT NULL,
    PROGRAMA VARCHAR(4),
    JUSTIF BLOB SUB_TYPE TEXT,
    PPA VARCHAR(1),
    LDO VARCHAR(1),
    CONSTRAINT PK_PPA_PROGRAMA PRIMARY KEY (CODPROG)
);

/* Indicators of a program with their goal for each of the plan's four years. */
CREATE TABLE PPA_METAS (
    CODPROG INTEGER,
    CODLEI INTEGER,
    CODCADUNIMEDIDA INTEGER,
    DESCRICAO VARCHAR(255),
    ANO1 NUMERIC(18,2),
    ANO2 NUMERIC(18,2),
    ANO3 NUMERIC(18,2),
    ANO4 NUMERIC(18,2)
);

/* Actions of the plan's programs: the entity and unit that carry them out, their function and
   subfunction and their goal for each of the plan's four years. */
ALTER TABLE PPA_ACOES ADD CODPROG INTEGER;
ALTER TABLE PPA_ACOES ADD CODLEI INTEGER;
ALTER TABLE PPA_ACOES ADD EMPRESA INTEGER;
ALTER TABLE PPA_ACOES ADD PROJATIV VARCHAR(4);
ALTER TABLE PPA_ACOES ADD PODER VARCHAR(2);
ALTER TABLE PPA_ACOES ADD ORGAO VARCHAR(2);
ALTER TABLE PPA_ACOES ADD UNIDADE VARCHAR(3);
ALTER TABLE PPA_ACOES ADD FUNCAO VARCHAR(2);
ALTER TABLE PPA_ACOES ADD SUBFUNCAO VARCHAR(3);
ALTER TABLE PPA_ACOES ADD META1 NUMERIC(18,2);
ALTER TABLE PPA_ACOES ADD META2 NUMERIC(18,2);
ALTER TABLE PPA_ACOES ADD META3 NUMERIC(18,2);
ALTER TABLE PPA_ACOES ADD META4 NUMERIC(18,2);

/* Decrees that open additional credits: DECRETONUM the decree's number, DTLAN the day it was
   booked, LEI and DTLEI the authorising law. The appropriation changes name their decree; an
   appropriation created by a special or extraordinary credit has DOTAC 0 and CREDITO 'ES' or
   'EX'. */
CREATE TABLE CADDECRETO (
    DECRETO INTEGER NOT NULL,
    DECRETONUM INTEGER,
    DTLAN DATE,
    LEI INTEGER,
    DTLEI DATE,
    CONSTRAINT PK_CADDECRETO PRIMARY KEY (DECRETO)
);

ALTER TABLE DESALD ADD DECRETO INTEGER;
ALTER TABLE DESDIS ADD CREDITO VARCHAR(2);

CREATE INDEX IX_DESALD_DECRETO ON DESALD (DECRETO);
CREATE INDEX IX_PPA_ACOES_CODPROG ON PPA_ACOES (CODPROG);
CREATE INDEX IX_PPA_METAS_CODPROG ON PPA_METAS (CODPROG);
