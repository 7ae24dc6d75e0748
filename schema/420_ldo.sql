/* The demonstratives of the budget-guidelines law (LDO) as the planning module keeps them: what
   the LDO document and the yearly LDO files read. Tables with ANO hold the rows of each exercise
   (the year as text); COD is the line of the demonstrative. LDO_META is in 030_parameters.sql. */

/* Evaluation of the previous exercise's targets: the planned amount with its share of the GDP and
   of the net current revenue (A), the realised amount with its shares (B), and the difference in
   amount and in percent (C). */
CREATE TABLE LDO_AVALIACAO (
    ANO CHAR(4) NOT NULL,
    COD INTEGER NOT NULL,
    VPREA NUMERIC(18,2),
    VPIBA NUMERIC(18,2),
    VRCLA NUMERIC(18,2),
    VMREB NUMERIC(18,2),
    VPIBB NUMERIC(18,2),
    VRCLB NUMERIC(18,2),
    VCBAC NUMERIC(18,2),
    VCA1C NUMERIC(18,2)
);

/* Targets compared with those of the three exercises before: VANO1 to VANO6 the third year before
   the exercise to the second year after it, VPER1 to VPER5 the change from one column to the next.
   Lines 1 to 8 at current prices, 9 to 16 at constant prices. */
CREATE TABLE LDO_COMPARADA (
    ANO CHAR(4) NOT NULL,
    COD INTEGER NOT NULL,
    VANO1 NUMERIC(18,2),
    VANO2 NUMERIC(18,2),
    VANO3 NUMERIC(18,2),
    VANO4 NUMERIC(18,2),
    VANO5 NUMERIC(18,2),
    VANO6 NUMERIC(18,2),
    VPER1 NUMERIC(18,2),
    VPER2 NUMERIC(18,2),
    VPER3 NUMERIC(18,2),
    VPER4 NUMERIC(18,2),
    VPER5 NUMERIC(18,2)
);

/* Evolution of the net equity in the second (VANO1), third (VANO2) and fourth (VANO3) year before
   the exercise, with each share (VPER); lines 1 to 3 the entity, 5 to 7 the own pension scheme. */
CREATE TABLE LDO_PATRIMONIO (
    ANO CHAR(4) NOT NULL,
    COD INTEGER NOT NULL,
    VANO1 NUMERIC(18,2),
    VPER1 NUMERIC(18,2),
    VANO2 NUMERIC(18,2),
    VPER2 NUMERIC(18,2),
    VANO3 NUMERIC(18,2),
    VPER3 NUMERIC(18,2)
);

/* Revenue from asset disposals and its use, in the second, third and fourth year before the
   exercise. */
CREATE TABLE LDO_ALIENACAO (
    ANO CHAR(4) NOT NULL,
    COD INTEGER NOT NULL,
    VANO1 NUMERIC(18,2),
    VANO2 NUMERIC(18,2),
    VANO3 NUMERIC(18,2)
);

/* Revenue waivers: the tribute, the kind of waiver, the sector that benefits, the amount waived in
   the exercise (VANO1) and the two years after it, and the measures that compensate it. A row
   without tribute is not a waiver. */
CREATE TABLE LDO_RENUNCIA (
    ANO CHAR(4) NOT NULL,
    SETOR VARCHAR(100),
    TRIBUTO VARCHAR(100),
    MODALIDADE VARCHAR(100),
    VANO1 NUMERIC(18,2),
    VANO2 NUMERIC(18,2),
    VANO3 NUMERIC(18,2),
    COMPE VARCHAR(1000)
);

/* Margin for the expansion of mandatory continuing expenses, one amount per line. */
CREATE TABLE LDO_MARGEM (
    ANO CHAR(4) NOT NULL,
    COD INTEGER NOT NULL,
    VANO1 NUMERIC(18,2)
);

/* Fiscal risks as imported: lines 2 to 7 contingent liabilities, 10 to 13 other risks, each with
   the risk (DESC1), the measure against it (DESC2) and the measure's amount (VANO2). */
CREATE TABLE LDO_RISCOS (
    COD INTEGER NOT NULL,
    DESC1 VARCHAR(500),
    DESC2 VARCHAR(500),
    VANO2 NUMERIC(18,2)
);

/* Projections of the economic indexes by year: IDENT 'IPCA' (inflation, in percent), 'PIB' (gross
   domestic product) or 'RCL' (net current revenue). */
CREATE TABLE LDOINDCORR (
    IDENT VARCHAR(10) NOT NULL,
    ANO INTEGER NOT NULL,
    VALOR NUMERIC(18,4)
);

/* Revenues and expenses of the own pension scheme as imported, in the second (VANO1), third
   (VANO2) and fourth (VANO3) year before the exercise. */
CREATE TABLE LDO_RPPS (
    COD INTEGER NOT NULL,
    VANO1 NUMERIC(18,2),
    VANO2 NUMERIC(18,2),
    VANO3 NUMERIC(18,2)
);

/* Actuarial projection of the own pension scheme made for exercise ANO: revenues (REPRE) and
   expenses (DEPRE) of each projected year EXER. */
CREATE TABLE LDO_PROJECAO (
    ANO CHAR(4) NOT NULL,
    EXER INTEGER NOT NULL,
    REPRE NUMERIC(18,2),
    DEPRE NUMERIC(18,2)
);
