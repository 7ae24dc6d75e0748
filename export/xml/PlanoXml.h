#pragma once

#include <QString>

class FbStatement;

// What the PPA and LDO documents read of the multi-year plan in the same way.
class PlanoXml
{
public:
    // The value a goal or an action has for the exercise (CADCLI.MEXER): `coluna` + "1" in the plan's
    // first year (ppa_cadastro B, ANOINI) to `coluna` + "4" in its fourth; no value in any other year.
    // `coluna` names the four columns without their digit ("A.ANO", "A.META").
    static QString valorDoExercicio(const char* coluna);

    // The goals of a program (ppa_metas A) with their plan (B) and program (PPA_PROGRAMA C).
    static const char kMetasDoPrograma[];
    // The actions of a program (PPA_ACOES A) of an entity that exists (TABEMPRESA ENT), with their plan
    // (B), program (C) and action (TABPROJATIV D).
    static const char kAcoesDoPrograma[];

    // A column of the current row as text (empty for null) and as money of two decimals ("0.00" for
    // null).
    static QString texto(const FbStatement& st, const char* coluna);
    static QString dinheiro(const FbStatement& st, const char* coluna);
    // The same as a whole number of currency units (FormatoXml::unidades; 0 for null).
    static qint64 unidades(const FbStatement& st, const char* coluna);
};
