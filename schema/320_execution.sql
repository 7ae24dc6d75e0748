/* Budget execution by record: what the court's execution files, the education annex, the budget
   law and the annual accounts read of the appropriation and revenue records, and the procedure
   that sums a period's expense movements per record. */

/* The fund a record belongs to, and the power, body and unit of an appropriation record (the
   parts of its CODLO, as the unit table keys them). */
ALTER TABLE DESDIS ADD FUNDO VARCHAR(3);
ALTER TABLE DESDIS ADD PODER VARCHAR(2);
ALTER TABLE DESDIS ADD ORGAO VARCHAR(2);
ALTER TABLE DESDIS ADD UNIDADE VARCHAR(3);
ALTER TABLE RECDIS ADD FUNDO VARCHAR(3);

/* The resource source of a commitment carried from an earlier exercise, as it was then:
   counterpart use (FRI), link group and code. */
ALTER TABLE DESPES ADD FRI VARCHAR(2);
ALTER TABLE DESPES ADD VINGRUPO VARCHAR(4);
ALTER TABLE DESPES ADD VINCODIGO VARCHAR(4);

/* The revenue code a forecast deduction is reported under: that of the record it deducts
   (CODRE_REF stays the deduction's own code, 95... or 97...). */
ALTER TABLE RECORC_DEDUCOES ADD CODRE VARCHAR(30);

CREATE INDEX IX_RECORC_DEDUCOES_CODRE_DEDUZ ON RECORC_DEDUCOES (CODRE);
CREATE INDEX IX_DESDIS_FUNDO ON DESDIS (FUNDO);
CREATE INDEX IX_RECDIS_FUNDO ON RECDIS (FUNDO);

SET TERM ^ ;

/* DESPESA_NIVEL's movements by record: the commitments (annulments included) in the period and up to
   DT_FIM, and the liquidations and payments up to DT_FIM of every commitment, whatever its date,
   summed over runs of consecutive commitments (in key order) of one record, so that a record may
   have several rows. One walk of each movement table in the order of its commitment key (an index,
   so no sort), merged by key: the liquidations and payments reach their record without a lookup per
   commitment. */
CREATE PROCEDURE DESPESA_NIVEL_EMPENHOS (
    DT_INI DATE,
    DT_FIM DATE
) RETURNS (
    FICHA INTEGER,
    EMPMES NUMERIC(18,2),
    EMPATUAL NUMERIC(18,2),
    LIQMES NUMERIC(18,2),
    LIQATUAL NUMERIC(18,2),
    PAGOATUAL NUMERIC(18,2)
) AS
    DECLARE VARIABLE FICHA_EMP INTEGER;
    DECLARE VARIABLE PKEMP INTEGER;
    DECLARE VARIABLE DATAE DATE;
    DECLARE VARIABLE VADEM NUMERIC(18,2);
    DECLARE VARIABLE PKEMP_LIQUIDADO INTEGER;
    DECLARE VARIABLE LIQUIDADO_MES NUMERIC(18,2);
    DECLARE VARIABLE LIQUIDADO NUMERIC(18,2);
    DECLARE VARIABLE PKEMP_PAGO INTEGER;
    DECLARE VARIABLE PAGO NUMERIC(18,2);
    DECLARE EMPENHOS CURSOR FOR (
        SELECT E.FICHA, E.PKEMP, E.DATAE, E.VADEM FROM DESPES E
        ORDER BY E.PKEMP);
    DECLARE LIQUIDACOES CURSOR FOR (
        SELECT L.PKEMP, SUM(IIF(L.DATAE >= :DT_INI, L.VADEM, 0)) AS LIQMES, SUM(L.VADEM) AS LIQATUAL
        FROM VIEWLIQ L
        WHERE L.DATAE <= :DT_FIM
        GROUP BY L.PKEMP ORDER BY L.PKEMP);
    DECLARE PAGAMENTOS CURSOR FOR (
        SELECT R.PKEMP, SUM(R.VALOR) AS VALOR FROM RATEIO_PAGAMENTO R
        WHERE R.DTLAN <= :DT_FIM
        GROUP BY R.PKEMP ORDER BY R.PKEMP);
BEGIN
    OPEN EMPENHOS;
    OPEN LIQUIDACOES;
    OPEN PAGAMENTOS;
    FETCH LIQUIDACOES INTO :PKEMP_LIQUIDADO, :LIQUIDADO_MES, :LIQUIDADO;
    IF (ROW_COUNT = 0) THEN PKEMP_LIQUIDADO = NULL;
    FETCH PAGAMENTOS INTO :PKEMP_PAGO, :PAGO;
    IF (ROW_COUNT = 0) THEN PKEMP_PAGO = NULL;
    WHILE (1 = 1) DO
    BEGIN
        FETCH EMPENHOS INTO :FICHA_EMP, :PKEMP, :DATAE, :VADEM;
        IF (ROW_COUNT = 0) THEN LEAVE;
        IF (FICHA_EMP IS DISTINCT FROM FICHA) THEN
        BEGIN
            IF (FICHA IS NOT NULL) THEN
                SUSPEND;
            FICHA = FICHA_EMP;
            EMPMES = 0;
            EMPATUAL = 0;
            LIQMES = 0;
            LIQATUAL = 0;
            PAGOATUAL = 0;
        END
        IF (DATAE <= DT_FIM) THEN
        BEGIN
            EMPATUAL = EMPATUAL + VADEM;
            IF (DATAE >= DT_INI) THEN
                EMPMES = EMPMES + VADEM;
        END
        WHILE (PKEMP_LIQUIDADO < PKEMP) DO
        BEGIN
            FETCH LIQUIDACOES INTO :PKEMP_LIQUIDADO, :LIQUIDADO_MES, :LIQUIDADO;
            IF (ROW_COUNT = 0) THEN PKEMP_LIQUIDADO = NULL;
        END
        IF (PKEMP_LIQUIDADO = PKEMP) THEN
        BEGIN
            LIQMES = LIQMES + LIQUIDADO_MES;
            LIQATUAL = LIQATUAL + LIQUIDADO;
        END
        WHILE (PKEMP_PAGO < PKEMP) DO
        BEGIN
            FETCH PAGAMENTOS INTO :PKEMP_PAGO, :PAGO;
            IF (ROW_COUNT = 0) THEN PKEMP_PAGO = NULL;
        END
        IF (PKEMP_PAGO = PKEMP) THEN
            PAGOATUAL = PAGOATUAL + PAGO;
    END
    IF (FICHA IS NOT NULL) THEN
        SUSPEND;
    CLOSE EMPENHOS;
    CLOSE LIQUIDACOES;
    CLOSE PAGAMENTOS;
END^

/* One row per appropriation record (DESDIS), in record order, with its amounts for the period
   DT_INI..DT_FIM: DOTAC the initial appropriation, ALTDO its changes up to DT_FIM, EMPMES and
   EMPATUAL the commitments (annulments included) in the period and up to DT_FIM, LIQMES and LIQATUAL
   the liquidations of its commitments likewise, PAGOATUAL their payments up to DT_FIM, CATEC the
   record's expense category. An amount without movements is 0, never NULL.
   The records are merged by key with their changes and with DESPESA_NIVEL_EMPENHOS's sums, gathered
   per record (a sort of that procedure's rows, about one per record and run of its commitments). */
CREATE PROCEDURE DESPESA_NIVEL (
    DT_INI DATE,
    DT_FIM DATE
) RETURNS (
    FICHA INTEGER,
    DOTAC NUMERIC(18,2),
    ALTDO NUMERIC(18,2),
    EMPMES NUMERIC(18,2),
    EMPATUAL NUMERIC(18,2),
    LIQMES NUMERIC(18,2),
    LIQATUAL NUMERIC(18,2),
    PAGOATUAL NUMERIC(18,2),
    CATEC VARCHAR(20)
) AS
    DECLARE VARIABLE FICHA_ALTERADA INTEGER;
    DECLARE VARIABLE ALTERADO NUMERIC(18,2);
    DECLARE VARIABLE FICHA_MOVIDA INTEGER;
    DECLARE VARIABLE EMPENHADO_MES NUMERIC(18,2);
    DECLARE VARIABLE EMPENHADO NUMERIC(18,2);
    DECLARE VARIABLE LIQUIDADO_MES NUMERIC(18,2);
    DECLARE VARIABLE LIQUIDADO NUMERIC(18,2);
    DECLARE VARIABLE PAGO NUMERIC(18,2);
    DECLARE ALTERACOES CURSOR FOR (
        SELECT A.FICHA, SUM(A.VALOR) AS VALOR FROM DESALD A
        WHERE A.DTLAN + 0 <= :DT_FIM
        GROUP BY A.FICHA ORDER BY A.FICHA);
    DECLARE MOVIMENTOS CURSOR FOR (
        SELECT M.FICHA, SUM(M.EMPMES) AS EMPMES, SUM(M.EMPATUAL) AS EMPATUAL, SUM(M.LIQMES) AS LIQMES,
               SUM(M.LIQATUAL) AS LIQATUAL, SUM(M.PAGOATUAL) AS PAGOATUAL
        FROM DESPESA_NIVEL_EMPENHOS(:DT_INI, :DT_FIM) M
        GROUP BY M.FICHA ORDER BY M.FICHA);
BEGIN
    OPEN ALTERACOES;
    OPEN MOVIMENTOS;
    FETCH ALTERACOES INTO :FICHA_ALTERADA, :ALTERADO;
    IF (ROW_COUNT = 0) THEN FICHA_ALTERADA = NULL;
    FETCH MOVIMENTOS INTO :FICHA_MOVIDA, :EMPENHADO_MES, :EMPENHADO, :LIQUIDADO_MES, :LIQUIDADO, :PAGO;
    IF (ROW_COUNT = 0) THEN FICHA_MOVIDA = NULL;
    FOR SELECT D.FICHA, D.DOTAC, D.CATEC FROM DESDIS D ORDER BY D.FICHA INTO :FICHA, :DOTAC, :CATEC DO
    BEGIN
        WHILE (FICHA_ALTERADA < FICHA) DO
        BEGIN
            FETCH ALTERACOES INTO :FICHA_ALTERADA, :ALTERADO;
            IF (ROW_COUNT = 0) THEN FICHA_ALTERADA = NULL;
        END
        ALTDO = IIF(FICHA_ALTERADA = FICHA, ALTERADO, 0);
        WHILE (FICHA_MOVIDA < FICHA) DO
        BEGIN
            FETCH MOVIMENTOS INTO :FICHA_MOVIDA, :EMPENHADO_MES, :EMPENHADO, :LIQUIDADO_MES, :LIQUIDADO, :PAGO;
            IF (ROW_COUNT = 0) THEN FICHA_MOVIDA = NULL;
        END
        IF (FICHA_MOVIDA = FICHA) THEN
        BEGIN
            EMPMES = EMPENHADO_MES;
            EMPATUAL = EMPENHADO;
            LIQMES = LIQUIDADO_MES;
            LIQATUAL = LIQUIDADO;
            PAGOATUAL = PAGO;
        END
        ELSE
        BEGIN
            EMPMES = 0;
            EMPATUAL = 0;
            LIQMES = 0;
            LIQATUAL = 0;
            PAGOATUAL = 0;
        END
        SUSPEND;
    END
    CLOSE ALTERACOES;
    CLOSE MOVIMENTOS;
END^

/* Its revenue counterpart, RECEITA_NIVEL, is in 530_budget_law.sql: it also names each record's
   revenue class, which needs the revenue classes of 510_code_relations.sql. */

SET TERM ; ^
