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

/* ANEXO_APAGAR once held the rows of the unpaid commitments' procedure (CALCULA_APAGAR) for the
   annexes' statements; nothing reads or writes it any more (the run of annexes reads that procedure
   once per database and day and keeps its rows in memory), and it stays only because installed
   databases have it. The annual accounts' document reads the procedures of expense execution
   (DESPESA_NIVEL) and revenue execution (RECEITA_NIVEL) into the two tables after it: each call, its
   procedure and arguments, is read once under a number of its own (CHAVE), and the document's
   statements read its rows there instead of calling the procedure again. The columns are the
   procedures' own. Rows live in the reading transaction only. */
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

/* The year of the grouped collections: ANEXO_RECEITA_MES keeps apart the collections of one month
   dated in different years, for the statements that sum one year's months (RGF annex 1's transfers);
   the statements that sum a month of whatever year add the years up. */
ALTER TABLE ANEXO_RECEITA_MES ADD ANO SMALLINT;

/* The readings that sum a whole table's movements by sheet (RREO annex 6) walk these indexes in
   order instead of sorting every row: the collections by sheet and deducted sheet, and the
   commitments by sheet and classifications (of the year and of the earlier one), which also lead
   their liquidations and payments. */
CREATE INDEX IX_RECEIT_FICHA_DEDUZ ON RECEIT (FICHA, FICHADEDUZ);
CREATE INDEX IX_DESPES_FICHA_CATEC ON DESPES (FICHA, CATEC_STN, CATEC_ANT);

/* The sheets a reading of the annex engine admits, decided by the program over the sheets and written
   here for the reading (LEITURA, a number of the program's own), which joins them: the revenue or
   expense sheet (FICHA), the sheet a deduction reduces where the reading's rows are pairs (PAR, else
   0), and the guards of the reading's sums the sheet passes (GUARDAS, bit i for the reading's sum i).
   The reading's statement then carries none of the admissions, so that one text serves every run,
   period and catalogue. Rows live in the reading transaction only. */
CREATE GLOBAL TEMPORARY TABLE ANEXO_FICHA_ADMITIDA (
    LEITURA INTEGER NOT NULL,
    FICHA INTEGER NOT NULL,
    PAR INTEGER NOT NULL,
    GUARDAS BIGINT NOT NULL
) ON COMMIT DELETE ROWS;

CREATE INDEX IX_ANEXO_FICHA_ADMITIDA ON ANEXO_FICHA_ADMITIDA (LEITURA, FICHA, PAR);
