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

/* One row per appropriation record (DESDIS) with its amounts for the period DT_INI..DT_FIM:
   DOTAC the initial appropriation, ALTDO its changes up to DT_FIM, EMPMES and EMPATUAL the
   commitments (annulments included) in the period and up to DT_FIM, LIQMES and LIQATUAL the
   liquidations of its commitments likewise, PAGOATUAL their payments up to DT_FIM, CATEC the
   record's expense category. An amount without movements is 0, never NULL.
   Each sum reaches a record's movements through the record's own key (DESPES.FICHA, then each
   commitment's liquidations and payments) and tests the dates on the rows it finds: "+ 0" keeps
   the optimizer from also walking the date index, which for a period reaching December would
   mark every movement of the year once per record. */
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
BEGIN
    FOR SELECT FICHA, DOTAC, CATEC FROM DESDIS INTO :FICHA, :DOTAC, :CATEC DO
    BEGIN
        SELECT COALESCE(SUM(VALOR), 0) FROM DESALD
        WHERE FICHA = :FICHA AND DTLAN + 0 <= :DT_FIM
        INTO :ALTDO;

        SELECT COALESCE(SUM(IIF(DATAE >= :DT_INI, VADEM, 0)), 0), COALESCE(SUM(VADEM), 0) FROM DESPES
        WHERE FICHA = :FICHA AND DATAE + 0 <= :DT_FIM
        INTO :EMPMES, :EMPATUAL;

        SELECT COALESCE(SUM(IIF(L.DATAE >= :DT_INI, L.VADEM, 0)), 0), COALESCE(SUM(L.VADEM), 0)
        FROM DESPES E JOIN VIEWLIQ L ON L.PKEMP = E.PKEMP + 0
        WHERE E.FICHA = :FICHA AND L.DATAE + 0 <= :DT_FIM
        INTO :LIQMES, :LIQATUAL;

        SELECT COALESCE(SUM(R.VALOR), 0)
        FROM DESPES E JOIN RATEIO_PAGAMENTO R ON R.PKEMP = E.PKEMP + 0
        WHERE E.FICHA = :FICHA AND R.DTLAN + 0 <= :DT_FIM
        INTO :PAGOATUAL;

        SUSPEND;
    END
END^

/* Its revenue counterpart, RECEITA_NIVEL, is in 530_budget_law.sql: it also names each record's
   revenue class, which needs the revenue classes of 510_code_relations.sql. */

SET TERM ; ^
