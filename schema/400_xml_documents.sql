/* What the court's XML documents read besides the accounting tables: who answers for the entity
   in their header, the authority of the planning and credit documents and the first
   administrator of the annual accounts, each kept as typed (points, hyphen and slash are dropped
   when written). */

ALTER TABLE TABEMPRESA ADD CPF_AUTORID VARCHAR(18);
ALTER TABLE TABEMPRESA ADD CPF_ADMIN1 VARCHAR(14);
