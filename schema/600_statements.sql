/* The explanatory notes of the annual accounts. The family's ledger module writes its notes as
   rich-text documents in DOCUMENTOS_RTF (the notes of the balance statements have TIPO 1000 and the
   statement's number in NUMERO); the notes screen copies each one, as cleaned plain text, into
   NOTA_EXPLICATIVA under the key of its source row, with the number the annual accounts print and
   the statement it belongs to (ORIGEM). The note of Quadro 5, typed on the screen, has the key
   (0, 0, '0'). */
CREATE TABLE NOTA_EXPLICATIVA (
    NUMERO INTEGER NOT NULL,
    TIPO INTEGER NOT NULL,
    CHAVE VARCHAR(9) NOT NULL,
    NUMERONOTA INTEGER,
    DESCR_NOTA VARCHAR(8000),
    ORIGEM VARCHAR(5),
    CONSTRAINT PK_NOTA_EXPLICATIVA PRIMARY KEY (NUMERO, TIPO, CHAVE)
);

CREATE TABLE DOCUMENTOS_RTF (
    NUMERO INTEGER,
    TIPO INTEGER,
    CHAVE VARCHAR(9),
    RTF BLOB SUB_TYPE TEXT
);

/* Quadro 7 (health actions and services): the category screen lists TABCATEC with its validity,
   kind and import marks; block B's own health expense reaches the budget action of each
   appropriation (DESDIS.ACAO, kept beside its project or activity in TABACAO). */
ALTER TABLE TABCATEC ADD VALIDO VARCHAR(1);
ALTER TABLE TABCATEC ADD TIPO_CAT VARCHAR(1);
ALTER TABLE TABCATEC ADD IMPORTADO VARCHAR(1);
ALTER TABLE TABACAO ADD ACAO VARCHAR(4);
ALTER TABLE DESDIS ADD ACAO VARCHAR(4);
