/* What the persons file reads besides the suppliers: their block, the name it lists them by, the
   authorising officers (whoever orders expense, authorises commitments or authorises amounts is
   one) and each entity's treasurer. */

/* A supplier is blocked when BLOQ_OPCAO is 'B', since DATA_BLOQ. NOMEFOR is the name the court
   files list it by. */
ALTER TABLE DESFOR ADD BLOQ_OPCAO CHAR(1);
ALTER TABLE DESFOR ADD DATA_BLOQ DATE;
ALTER TABLE DESFOR ADD NOMEFOR COMPUTED BY (NOME);

/* Expense-ordering officers, those who authorise commitments and those who authorise amounts, by
   their CPF as typed (compared with DESFOR.INSMF as text). */
CREATE TABLE ORDENPER (
    CPF VARCHAR(18),
    NOME VARCHAR(100)
);

CREATE TABLE TABAUTORIZADOR (
    CPF VARCHAR(18),
    NOME VARCHAR(100)
);

CREATE TABLE TABAUTORIZVALOR (
    CPF VARCHAR(18),
    NOME VARCHAR(100)
);

ALTER TABLE TABEMPRESA ADD CPF_TESOU VARCHAR(14);
ALTER TABLE TABEMPRESA ADD NOME_TESOU VARCHAR(80);
