/* What the report modules of resolution 012/2016 read besides the budget and ledger tables: the
   balances of the extra-budget records, the commitments' items, the real-estate register and its
   movements, the monthly transfers to other entities, the execution of the plan's actions, and
   the columns of the family's tables those reports name. */

/* Extra-budget records: opening balance, credits, debits and balance of the exercise; RPROC 'S'
   for processed unpaid commitments. */
ALTER TABLE EXTRA ADD SALDO_INICIAL NUMERIC(18,2) DEFAULT 0;
ALTER TABLE EXTRA ADD CREDIT NUMERIC(18,2) DEFAULT 0;
ALTER TABLE EXTRA ADD DEBIT NUMERIC(18,2) DEFAULT 0;
ALTER TABLE EXTRA ADD SALDO NUMERIC(18,2) DEFAULT 0;
ALTER TABLE EXTRA ADD RPROC VARCHAR(1);

/* CONPLA_JUV.TIPO, 'A' for an analytic account and 'S' for a synthetic one, comes with the RGF
   state layouts (245). */

/* TIPO: the appropriation's education or health kind ('FM' FUNDEB teaching staff, 'FO' other
   FUNDEB, 'EI' infant, 'EF' fundamental education, 'ED' education); EDCRECHE 'S' for day care. */
ALTER TABLE DESDIS ADD TIPO VARCHAR(2);
ALTER TABLE DESDIS ADD EDCRECHE VARCHAR(1);

/* VALOR: the commitment's amount as the payment apportionment sees it; FRC the resource code of a
   commitment carried from an earlier exercise (FRI its use, FRG its group: 320 and 245). */
ALTER TABLE DESPES ADD VALOR NUMERIC(18,2);
ALTER TABLE DESPES ADD FRC VARCHAR(4);

/* Publication of a decree. */
ALTER TABLE CADDECRETO ADD DATAPUB DATE;
ALTER TABLE CADDECRETO ADD VEICPUB VARCHAR(80);

/* CONTAC: the account number as the bank writes it; RECUR: the account's denomination. */
ALTER TABLE DESCON ADD CONTAC VARCHAR(16);
ALTER TABLE DESCON ADD RECUR VARCHAR(16);

/* BALCO_BRUX: the ledger account of the sub-account (3111 cash, 3114 investments...); FONINDUSO
   the use of its resource source. */
ALTER TABLE DESCON_DETALHE ADD BALCO_BRUX VARCHAR(20);
ALTER TABLE DESCON_DETALHE ADD FONINDUSO VARCHAR(2);

/* Items of a commitment. */
CREATE TABLE DESPESITEM (
    PK_DESPESITEM INTEGER NOT NULL,
    PKEMP INTEGER NOT NULL,
    ITEM INTEGER NOT NULL,
    DESCR VARCHAR(1024),
    QTD DOUBLE PRECISION,
    VLUNIT DOUBLE PRECISION,
    VLTOTAL DOUBLE PRECISION,
    CONSTRAINT PK_DESPESITEM PRIMARY KEY (PK_DESPESITEM),
    CONSTRAINT FK_DESPESITEM_1 FOREIGN KEY (PKEMP) REFERENCES DESPES (PKEMP)
);

/* Streets of the municipality. */
CREATE TABLE CADRUA (
    CODIGO INTEGER NOT NULL,
    DESCRICAO VARCHAR(150),
    CONSTRAINT PK_CADRUA PRIMARY KEY (CODIGO)
);

/* The asset register: CODIGO_CPL_PAT the ledger account of the asset (1232... real estate). */
CREATE TABLE PT_CADPAT (
    CODIGO_PAT INTEGER NOT NULL,
    CHAPA_PAT VARCHAR(6),
    NREGIS_PAT VARCHAR(30),
    DISCR_PAT VARCHAR(500),
    CIDADE_PAT VARCHAR(120),
    CODIGO_RUA_PAT INTEGER,
    NUMERO_RUA_PAT VARCHAR(20),
    AREATOT_PAT NUMERIC(18,3),
    CODIGO_CPL_PAT VARCHAR(20),
    CONSTRAINT PK_PT_CADPAT PRIMARY KEY (CODIGO_PAT)
);

/* Movements of the assets: TIPO_MOV 'A' acquisition, 'R' revaluation, 'T' transfer, 'B' write-off. */
CREATE TABLE PT_MOVBEM (
    CODIGO_MOV INTEGER NOT NULL,
    CODIGO_PAT_MOV INTEGER NOT NULL,
    DATA_MOV DATE,
    TIPO_MOV VARCHAR(1),
    VALOR_MOV NUMERIC(18,2),
    CONSTRAINT PK_PT_MOVBEM PRIMARY KEY (CODIGO_MOV),
    CONSTRAINT FK_PT_MOVBEM_1 FOREIGN KEY (CODIGO_PAT_MOV) REFERENCES PT_CADPAT (CODIGO_PAT)
);

/* Monthly transfers of the budget's twelfths from one entity to another. */
CREATE TABLE TRANSFENTIDADE (
    PK_TRANSFENTIDADE INTEGER NOT NULL,
    DTLAN DATE NOT NULL,
    ENTIDADEORIGEM INTEGER,
    ENTIDADEDESTINO INTEGER,
    VALOR NUMERIC(18,2),
    CONSTRAINT PK_TRANSFENTIDADE PRIMARY KEY (PK_TRANSFENTIDADE)
);

/* Execution of the plan's actions (CODACAO is PPA_ACOES.PK_PPA_ACOES): the achieved target at the
   end of the year and the justification. */
CREATE TABLE PPA_ACOES_EXEC (
    CODACAO INTEGER NOT NULL,
    INDICEDEZ NUMERIC(18,2),
    JUSTIF BLOB SUB_TYPE TEXT,
    CONSTRAINT PK_PPA_ACOES_EXEC PRIMARY KEY (CODACAO)
);

/* Payments of the commitments with their date. */
CREATE VIEW VIEWVAPAG (PKEMP, DTPAG, VAPAG) AS
SELECT R.PKEMP, R.DTLAN, R.VALOR FROM RATEIO_PAGAMENTO R;

CREATE SEQUENCE GEN_DESPESITEM;
CREATE SEQUENCE GEN_TRANSFENTIDADE;

SET TERM ^ ;

CREATE TRIGGER TBI_DESPESITEM FOR DESPESITEM ACTIVE BEFORE INSERT POSITION 0 AS
BEGIN
    IF (NEW.PK_DESPESITEM IS NULL) THEN
        NEW.PK_DESPESITEM = NEXT VALUE FOR GEN_DESPESITEM;
END^

CREATE TRIGGER TBI_TRANSFENTIDADE FOR TRANSFENTIDADE ACTIVE BEFORE INSERT POSITION 0 AS
BEGIN
    IF (NEW.PK_TRANSFENTIDADE IS NULL) THEN
        NEW.PK_TRANSFENTIDADE = NEXT VALUE FOR GEN_TRANSFENTIDADE;
END^

/* Every commitment up to DATA with its movements up to DATA, each split into the amounts and their
   annulments: VADEM the commitment, VADEMANULA its annulments (negative commitments pointing at it,
   a negative sum), VALIQ and VALIQANULA its liquidations and their annulments, VAPAG and VAPAGANULA
   its payments and their reversals. Called with the date as text; the rows come in commitment
   order. The movements are read as CALCULA_APAGAR reads them: one walk of each table in the order
   of its commitment key, merged with the commitments by key. */
CREATE PROCEDURE CALCULA_SITUACAO_COM_ANULACAO (
    DATA DATE
) RETURNS (
    NEMPG INTEGER,
    PKEMP INTEGER,
    CODIF INTEGER,
    VADEM NUMERIC(18,2),
    VADEMANULA NUMERIC(18,2),
    VALIQ NUMERIC(18,2),
    VALIQANULA NUMERIC(18,2),
    VAPAG NUMERIC(18,2),
    VAPAGANULA NUMERIC(18,2)
) AS
    DECLARE VARIABLE PKEMP_ANULADO INTEGER;
    DECLARE VARIABLE ANULADO NUMERIC(18,2);
    DECLARE VARIABLE PKEMP_LIQUIDADO INTEGER;
    DECLARE VARIABLE LIQUIDADO NUMERIC(18,2);
    DECLARE VARIABLE LIQUIDADO_ANULADO NUMERIC(18,2);
    DECLARE VARIABLE PKEMP_PAGO INTEGER;
    DECLARE VARIABLE PAGO NUMERIC(18,2);
    DECLARE VARIABLE PAGO_ESTORNADO NUMERIC(18,2);
    DECLARE EMPENHOS CURSOR FOR (
        SELECT E.NEMPG, E.PKEMP, E.CODIF, E.VADEM FROM DESPES E
        WHERE E.VADEM > 0 AND E.DATAE <= :DATA
        ORDER BY E.PKEMP);
    DECLARE ANULACOES CURSOR FOR (
        SELECT A.PKEMPA, SUM(A.VADEM) AS VADEM FROM DESPES A
        WHERE A.PKEMPA >= -2147483648 AND A.VADEM < 0 AND A.DATAE + 0 <= :DATA
        GROUP BY A.PKEMPA ORDER BY A.PKEMPA);
    DECLARE LIQUIDACOES CURSOR FOR (
        SELECT L.PKEMP, SUM(CASE WHEN L.VADEM > 0 THEN L.VADEM ELSE 0 END) AS VALIQ,
               SUM(CASE WHEN L.VADEM < 0 THEN L.VADEM ELSE 0 END) AS VALIQANULA
        FROM VIEWLIQ L
        WHERE L.DATAE <= :DATA
        GROUP BY L.PKEMP ORDER BY L.PKEMP);
    DECLARE PAGAMENTOS CURSOR FOR (
        SELECT R.PKEMP, SUM(CASE WHEN R.VALOR > 0 THEN R.VALOR ELSE 0 END) AS VAPAG,
               SUM(CASE WHEN R.VALOR < 0 THEN R.VALOR ELSE 0 END) AS VAPAGANULA
        FROM RATEIO_PAGAMENTO R
        WHERE R.DTLAN <= :DATA
        GROUP BY R.PKEMP ORDER BY R.PKEMP);
BEGIN
    OPEN EMPENHOS;
    OPEN ANULACOES;
    OPEN LIQUIDACOES;
    OPEN PAGAMENTOS;
    FETCH ANULACOES INTO :PKEMP_ANULADO, :ANULADO;
    IF (ROW_COUNT = 0) THEN PKEMP_ANULADO = NULL;
    FETCH LIQUIDACOES INTO :PKEMP_LIQUIDADO, :LIQUIDADO, :LIQUIDADO_ANULADO;
    IF (ROW_COUNT = 0) THEN PKEMP_LIQUIDADO = NULL;
    FETCH PAGAMENTOS INTO :PKEMP_PAGO, :PAGO, :PAGO_ESTORNADO;
    IF (ROW_COUNT = 0) THEN PKEMP_PAGO = NULL;
    WHILE (1 = 1) DO
    BEGIN
        FETCH EMPENHOS INTO :NEMPG, :PKEMP, :CODIF, :VADEM;
        IF (ROW_COUNT = 0) THEN LEAVE;
        WHILE (PKEMP_ANULADO < PKEMP) DO
        BEGIN
            FETCH ANULACOES INTO :PKEMP_ANULADO, :ANULADO;
            IF (ROW_COUNT = 0) THEN PKEMP_ANULADO = NULL;
        END
        VADEMANULA = IIF(PKEMP_ANULADO = PKEMP, ANULADO, 0);
        WHILE (PKEMP_LIQUIDADO < PKEMP) DO
        BEGIN
            FETCH LIQUIDACOES INTO :PKEMP_LIQUIDADO, :LIQUIDADO, :LIQUIDADO_ANULADO;
            IF (ROW_COUNT = 0) THEN PKEMP_LIQUIDADO = NULL;
        END
        VALIQ = IIF(PKEMP_LIQUIDADO = PKEMP, LIQUIDADO, 0);
        VALIQANULA = IIF(PKEMP_LIQUIDADO = PKEMP, LIQUIDADO_ANULADO, 0);
        WHILE (PKEMP_PAGO < PKEMP) DO
        BEGIN
            FETCH PAGAMENTOS INTO :PKEMP_PAGO, :PAGO, :PAGO_ESTORNADO;
            IF (ROW_COUNT = 0) THEN PKEMP_PAGO = NULL;
        END
        VAPAG = IIF(PKEMP_PAGO = PKEMP, PAGO, 0);
        VAPAGANULA = IIF(PKEMP_PAGO = PKEMP, PAGO_ESTORNADO, 0);
        SUSPEND;
    END
    CLOSE EMPENHOS;
    CLOSE ANULACOES;
    CLOSE LIQUIDACOES;
    CLOSE PAGAMENTOS;
END^

/* The actions of the multi-year plan with their program (its code, or that of the plan's program
   CODPROG names) and the target of each of the plan's four years. TIPO 'A' lists every action of the
   plan in force at DATA. */
CREATE PROCEDURE PPA_LISTA_ACOES (
    TIPO VARCHAR(1),
    DATA DATE
) RETURNS (
    CODACAO INTEGER,
    PROGRAMA VARCHAR(4),
    NOMEPROGRAMA VARCHAR(255),
    PROJATIV VARCHAR(4),
    NOMEPROJATIV VARCHAR(255),
    META1_FINAL NUMERIC(18,2),
    META2_FINAL NUMERIC(18,2),
    META3_FINAL NUMERIC(18,2),
    META4_FINAL NUMERIC(18,2)
) AS
BEGIN
    FOR SELECT A.PK_PPA_ACOES, COALESCE(A.PROGRAMA, G.PROGRAMA), P.NOME, A.PROJATIV, J.NOME,
               COALESCE(A.META1, 0), COALESCE(A.META2, 0), COALESCE(A.META3, 0), COALESCE(A.META4, 0)
        FROM PPA_ACOES A
        LEFT JOIN PPA_PROGRAMA G ON G.CODPROG = A.CODPROG
        LEFT JOIN TABPROGRAMA P ON P.PROGRAMA = COALESCE(A.PROGRAMA, G.PROGRAMA)
        LEFT JOIN TABPROJATIV J ON J.PROJATIV = A.PROJATIV
        WHERE :TIPO = 'A' AND A.PROJATIV IS NOT NULL
          AND (A.CODLEI IS NULL OR EXISTS (SELECT 1 FROM PPA_CADASTRO C
                                           WHERE C.CODLEI = A.CODLEI
                                             AND CAST(C.ANOINI AS INTEGER) <= EXTRACT(YEAR FROM :DATA)
                                             AND CAST(C.ANOFIM AS INTEGER) >= EXTRACT(YEAR FROM :DATA)))
        ORDER BY 2, A.PROJATIV
        INTO :CODACAO, :PROGRAMA, :NOMEPROGRAMA, :PROJATIV, :NOMEPROJATIV,
             :META1_FINAL, :META2_FINAL, :META3_FINAL, :META4_FINAL DO
        SUSPEND;
END^

SET TERM ; ^

/* The situation of every commitment at a date as CALCULA_SITUACAO_COM_ANULACAO answers it, with the
   commitment's record (FICHA), date, the classification it was carried with, its year of origin, kind
   and the commitment it annuls, read once per date by the annual accounts and shared by their
   sections on unpaid commitments, which so need not look each commitment up in DESPES again.
   Rows live in the document's reading transaction only. */
CREATE GLOBAL TEMPORARY TABLE SITUACAO_EMPENHO (
    DATA DATE NOT NULL,
    NEMPG INTEGER,
    PKEMP INTEGER NOT NULL,
    CODIF INTEGER,
    FICHA INTEGER,
    DATAE DATE,
    CATEC_ANT VARCHAR(20),
    CODLO_ANT VARCHAR(10),
    CFPRO_ANT VARCHAR(30),
    ANO_RESTO VARCHAR(4),
    TPEM VARCHAR(2),
    PKEMPA INTEGER,
    VADEM NUMERIC(18,2),
    VADEMANULA NUMERIC(18,2),
    VALIQ NUMERIC(18,2),
    VALIQANULA NUMERIC(18,2),
    VAPAG NUMERIC(18,2),
    VAPAGANULA NUMERIC(18,2)
) ON COMMIT DELETE ROWS;

/* What CALCULA_APAGAR answers at a date, read once per date by the annual accounts' unpaid
   commitments, with the commitment's date, carried unit, year of origin, kind and annulled
   commitment as DESPES holds them, which those statements group and tell the commitments apart by.
   Rows live in the reading transaction only. */
CREATE GLOBAL TEMPORARY TABLE APAGAR_EMPENHO (
    DATA DATE NOT NULL,
    FICHA INTEGER,
    PKEMP INTEGER,
    APAGAR NUMERIC(18,2),
    PROCESSADO NUMERIC(18,2),
    NPROCESSADO NUMERIC(18,2),
    DATAE DATE,
    CODLO_ANT VARCHAR(10),
    ANO_RESTO VARCHAR(4),
    TPEM VARCHAR(2),
    PKEMPA INTEGER
) ON COMMIT DELETE ROWS;

/* The unit of an expense record by its power, body and unit, as the unpaid commitments of the annual
   accounts look it up once per commitment. */
CREATE INDEX IX_TABUNIDADE_ORGAO ON TABUNIDADE (PODER, ORGAO, UNIDADE);
