#pragma once

#include <QString>

// What a writer asks of the annex modules when the annex table it reads holds no row for the
// period: "make sure annex N is stored for this period". The period's year, bimester and dates are
// the run's; the request adds what only some annexes take.
struct PedidoAnexo
{
    explicit PedidoAnexo(const QString& anexo, const QString& mes = QString()) : anexo(anexo), mes(mes) {}

    QString anexo;        // "RREO3", "RREO4", "RREO6", "RREO7", "RREO8", "RREO9", "RREO12", "RGF1" .. "RGF5"
    QString mes;          // reference month "01".."12" (annex 3, RGF 1); empty: the bimester's last month
    QString tipoEntidade; // RGF 1 and 5: "E", "L" or "C"
    QString semestral;    // RGF 2 to 4: "S" or "N"
    int quadrimestre = 0; // RGF 2 to 4: 1 to 3
};

// How the annex module ended: the rows stored, or refused or failed with the text it gave (the text
// the user saw in its message box, which the generator also writes in the file's error log).
struct ResultadoAnexo
{
    enum Estado { Armazenado, Recusado, Falhou };
    Estado estado = Armazenado;
    QString texto;

    bool armazenado() const { return estado == Armazenado; }
};
