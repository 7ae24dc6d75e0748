#pragma once

#include <QString>

// What one run of an annex module came to. A refused or failed run carries the text the user was
// shown (the refusal's own text, or the database error explained), so that a caller that keeps a
// log (the court-file generator) can write the reason down.
class ResultadoAnexo
{
public:
    enum class Situacao {
        Gravado,   // the period's lines were computed and stored
        Calculado, // computed and left in the module's line set, nothing stored (naoSalva)
        JaGravado, // the period already had computed rows; nothing was run
        Recusado,  // the module refused to compute (texto says why); nothing changed
        Falhou     // a database or dataset error (texto explains it); the stored rows are as they were
    };

    static ResultadoAnexo gravado() { return ResultadoAnexo(Situacao::Gravado, {}); }
    static ResultadoAnexo calculado() { return ResultadoAnexo(Situacao::Calculado, {}); }
    static ResultadoAnexo jaGravado() { return ResultadoAnexo(Situacao::JaGravado, {}); }
    static ResultadoAnexo recusado(const QString& texto) { return ResultadoAnexo(Situacao::Recusado, texto); }
    static ResultadoAnexo falhou(const QString& texto) { return ResultadoAnexo(Situacao::Falhou, texto); }

    Situacao situacao() const { return m_situacao; }
    // The refusal or the error explained; empty for the other outcomes.
    const QString& texto() const { return m_texto; }
    // Computed (stored or kept in memory) or found stored: the caller may read the lines.
    bool ok() const { return m_situacao != Situacao::Recusado && m_situacao != Situacao::Falhou; }

private:
    ResultadoAnexo(Situacao situacao, const QString& texto) : m_situacao(situacao), m_texto(texto) {}

    Situacao m_situacao = Situacao::Falhou;
    QString m_texto;
};
