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
