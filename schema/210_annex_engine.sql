/* Working tables of the annex engine. */

/* One row per annex table and stored period: a run takes its period's row in the transaction that
   replaces the period's lines, so a second run of the same period waits for the first and then
   replaces its lines instead of adding its own beside them. PERIODO is the period key written out
   ("MES=12;LAYOUT_STN=S;ANO=2020"); MOMENTO the start of the last run that stored it. */
CREATE TABLE ANEXO_EXECUCAO (
    TABELA VARCHAR(31) NOT NULL,
    PERIODO VARCHAR(250) NOT NULL,
    MOMENTO TIMESTAMP,
    CONSTRAINT PK_ANEXO_EXECUCAO PRIMARY KEY (TABELA, PERIODO)
);

/* The revenue collections of the exercise grouped once per annex run, by sheet, deducted sheet and
   month, for the annexes whose line statements are sums over the same collections: each line then
   reads this table instead of grouping the collections again. Rows live in the run's reading
   transaction only. */
CREATE GLOBAL TEMPORARY TABLE ANEXO_RECEITA_MES (
    FICHA INTEGER NOT NULL,
    FICHADEDUZ INTEGER,
    MES SMALLINT NOT NULL,
    VAREC NUMERIC(18,2)
) ON COMMIT DELETE ROWS;

CREATE INDEX IX_ANEXO_RECEITA_MES_FICHA ON ANEXO_RECEITA_MES (FICHA);
CREATE INDEX IX_ANEXO_RECEITA_MES_DEDUZ ON ANEXO_RECEITA_MES (FICHADEDUZ);

/* What the annexes' statements read several times in one run from the procedures of unpaid
   commitments (CALCULA_APAGAR), expense execution (DESPESA_NIVEL) and revenue execution
   (RECEITA_NIVEL): each call, its procedure and arguments, is read once into these tables under a
   number of its own (CHAVE), and the statements read its rows here instead of calling the procedure
   again. The columns are the procedures' own. Rows live in the run's reading transaction only. */
CREATE GLOBAL TEMPORARY TABLE ANEXO_APAGAR (
    CHAVE INTEGER NOT NULL,
    FICHA INTEGER,
    PKEMP INTEGER,
    APAGAR NUMERIC(18,2),
    PROCESSADO NUMERIC(18,2),
    NPROCESSADO NUMERIC(18,2)
) ON COMMIT DELETE ROWS;

CREATE INDEX IX_ANEXO_APAGAR ON ANEXO_APAGAR (CHAVE, PKEMP);

CREATE GLOBAL TEMPORARY TABLE ANEXO_DESPESA_NIVEL (
    CHAVE INTEGER NOT NULL,
    FICHA INTEGER,
    DOTAC NUMERIC(18,2),
    ALTDO NUMERIC(18,2),
    EMPMES NUMERIC(18,2),
    EMPATUAL NUMERIC(18,2),
    LIQMES NUMERIC(18,2),
    LIQATUAL NUMERIC(18,2),
    PAGOATUAL NUMERIC(18,2),
    CATEC VARCHAR(20)
) ON COMMIT DELETE ROWS;

CREATE INDEX IX_ANEXO_DESPESA_NIVEL ON ANEXO_DESPESA_NIVEL (CHAVE, FICHA);

CREATE GLOBAL TEMPORARY TABLE ANEXO_RECEITA_NIVEL (
    CHAVE INTEGER NOT NULL,
    FICHA INTEGER,
    ORCADA_INICIAL NUMERIC(18,2),
    ORCADA_ATUAL NUMERIC(18,2),
    MES NUMERIC(18,2),
    ATUAL NUMERIC(18,2),
    N2 VARCHAR(25),
    NOME2 VARCHAR(60)
) ON COMMIT DELETE ROWS;

CREATE INDEX IX_ANEXO_RECEITA_NIVEL ON ANEXO_RECEITA_NIVEL (CHAVE, FICHA);

/* The expense movements of the exercise grouped once per annex run, for the annexes whose line
   statements are sums over commitments, liquidations or payments: TIPO 'E' the commitments (DESPES,
   dated by the commitment), 'L' the liquidations (VIEWLIQ), 'P' the payments (RATEIO_PAGAMENTO).
   Each kind is grouped by appropriation sheet and by the commitment's own classification, source,
   source complement and accrual month (DT_APURACAO as the first day of its month), the year of the
   commitment, and the year and month of the movement; VALOR is the sum of the movements. A kind is
   filled only when a run asks for it. Rows live in the run's reading transaction only. */
CREATE GLOBAL TEMPORARY TABLE ANEXO_DESPESA_MES (
    TIPO CHAR(1) NOT NULL,
    FICHA INTEGER NOT NULL,
    CATEC VARCHAR(20),
    CATEC_STN VARCHAR(20),
    FONTE_STN VARCHAR(20),
    COMPFR_STN VARCHAR(10),
    DT_APURACAO DATE,
    ANO_EMPENHO SMALLINT,
    ANO SMALLINT,
    MES SMALLINT,
    VALOR NUMERIC(18,2)
) ON COMMIT DELETE ROWS;

CREATE INDEX IX_ANEXO_DESPESA_MES_FICHA ON ANEXO_DESPESA_MES (FICHA);

/* Of the grouped commitments (TIPO 'E'), TPEM_RD tells apart those the education and health spending
   leaves out: 'S' for a commitment of the payroll ('RD'), one without a TPEM, or one that refers through
   PKEMPA to a commitment of the payroll; 'N' for every other commitment. Null on liquidations and
   payments. */
ALTER TABLE ANEXO_DESPESA_MES ADD TPEM_RD CHAR(1);

/* The year of the grouped collections: ANEXO_RECEITA_MES keeps apart the collections of one month
   dated in different years, for the statements that sum one year's months (RGF annex 1's transfers);
   the statements that sum a month of whatever year add the years up. */
ALTER TABLE ANEXO_RECEITA_MES ADD ANO SMALLINT;

/* The grouped expense movements also carry the commitment's classification of an earlier exercise
   (DESPES.CATEC_ANT), which the statements of the unpaid commitments of earlier years filter on. */
ALTER TABLE ANEXO_DESPESA_MES ADD CATEC_ANT VARCHAR(20);

/* The readings that sum a whole table's movements by sheet (RREO annex 6) walk these indexes in
   order instead of sorting every row: the collections by sheet and deducted sheet, and the
   commitments by sheet and classifications (of the year and of the earlier one), which also lead
   their liquidations and payments. */
CREATE INDEX IX_RECEIT_FICHA_DEDUZ ON RECEIT (FICHA, FICHADEDUZ);
CREATE INDEX IX_DESPES_FICHA_CATEC ON DESPES (FICHA, CATEC_STN, CATEC_ANT);
