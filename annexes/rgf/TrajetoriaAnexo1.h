#pragma once

#include <QString>
#include <QVariantMap>
#include <functional>
#include <optional>

class FbDatabase;

// The return-to-limit trajectory of RGF annex 1 (table ANEXO_RGF_01_TRAJETORIA): when the personnel
// expense of a scope exceeds the maximum limit at the end of a period, the row of that period holds
// the share, the excess, the third of it to cut in the first of the two return periods and the
// shares later found in those periods. It is kept up to date each time the annex is printed for a
// period's last month.
//
// Shares are written as Brazilian texts with "%" ("56,73%"). Every change is stored in one
// transaction with the delete of the row it replaces; a failure is explained to the user, leaves the
// rows as they were and gives false.
class TrajetoriaAnexo1
{
public:
    struct Situacao
    {
        int ano = 0;
        int mes = 0;    // reference month 1 .. 12
        QString escopo; // "E", "L", "C" or "UG"
        QString layout; // LAYOUT_STN
        bool semestral = false;
        QString pib;       // PARAMSTN.PIB: "S" doubles the return time
        double limite = 0; // maximum limit, percent
    };
    // The expense share of the adjusted net current revenue stored for a month ("04" .. "12") of the
    // situation's year, scope and layout; nullopt when not stored.
    using Participacao = std::function<std::optional<double>(const QString& mes)>;

    // anterior: the previous exercise's database, or null when it does not answer.
    TrajetoriaAnexo1(FbDatabase& conexao, FbDatabase* anterior, const Situacao& situacao, Participacao participacao);

    // The period a reference month closes: 1 for April (and June in six-monthly mode), 2 for August,
    // 3 for December; 0 for any other month.
    static int periodo(int mes, bool semestral);
    // The two periods of the return for an excess found in period p of year `ano`: period digit and
    // year, "/", period digit and year; "S" doubles the time. Empty for any other rule or period.
    static QString prazo(int p, int ano, const QString& pib);
    // "56,73%" and back; lePercentual takes a comma or a point and reads anything else as 0.
    static QString percentual(double valor);
    static double lePercentual(const QString& texto);

    // The previous exercise's rows of that year, copied from its database into this one (edited
    // where the key exists, else inserted). Nothing to do without a previous database.
    bool importa();
    // The row of the period the reference month closes (see the class comment): inserted when the
    // share exceeds the limit; rewritten, or deleted when the share fell back under the limit in its
    // own period; or completed with the shares of its return periods.
    bool atualiza();
    // importa() then atualiza(): what printing the annex does.
    bool executa();

private:
    bool grava(const std::optional<QVariantMap>& antigo, const std::optional<QVariantMap>& novo);
    QVariantMap valores(int p, double pct) const;

    FbDatabase& m_conexao;
    FbDatabase* m_anterior;
    Situacao m_s;
    Participacao m_participacao;
};
