/*
 * Fills the screen registry with one factory per screen name, first through the export and
 * statement groups and then for the screens listed here. Registering builds no screen: each
 * factory creates one when it is called. Those that need the database test moduloDados at that
 * moment and return a null widget when it is not set, so registration itself does not depend on
 * the data module.
 */
#include "app/exe/Telas.h"

#include "app/exe/TelasDemonstrativos.h"
#include "app/exe/TelasExportacao.h"

#include "app/ModuloDados.h"
#include "app/ui/RegistroTelas.h"
#include "app/ui/TelaCaminhoNotas.h"
#include "registrations/ui/TelaAcompObra.h"
#include "registrations/ui/TelaAditObra.h"
#include "registrations/ui/TelaCadObra.h"
#include "registrations/ui/TelaContratoObra.h"
#include "registrations/ui/TelaEntidade.h"
#include "registrations/ui/TelaFonte.h"
#include "registrations/ui/TelaFundos.h"
#include "registrations/ui/TelaNumCodLocal.h"
#include "registrations/ui/TelaNumLiqRestos.h"
#include "registrations/ui/TelaReceitaJuv.h"
#include "registrations/ui/TelaTipoCatec.h"

void registraTelas()
{
    registraTelasExportacao();
    registraTelasDemonstrativos();
    // This screen takes no connection, so its factory has no data module test and always returns a
    // widget.
    RegistroTelas::registra(QStringLiteral("TfrmCaminhoNotas"), [] { return new TelaCaminhoNotas; });
    RegistroTelas::registra(QStringLiteral("TFrmEntidade"), []() -> QWidget* {
        return moduloDados ? new TelaEntidade(moduloDados->m_conexao) : nullptr;
    });
    RegistroTelas::registra(QStringLiteral("TFrmFundos"), []() -> QWidget* {
        return moduloDados ? new TelaFundos(moduloDados->m_conexao) : nullptr;
    });
    RegistroTelas::registra(QStringLiteral("TFrmCadObra"), []() -> QWidget* {
        return moduloDados ? new TelaCadObra(moduloDados->m_conexao) : nullptr;
    });
    RegistroTelas::registra(QStringLiteral("TFrmContratoObra"), []() -> QWidget* {
        return moduloDados ? new TelaContratoObra(moduloDados->m_conexao) : nullptr;
    });
    RegistroTelas::registra(QStringLiteral("TFrmAcompObra"), []() -> QWidget* {
        return moduloDados ? new TelaAcompObra(moduloDados->m_conexao) : nullptr;
    });
    RegistroTelas::registra(QStringLiteral("TFrmAditObra"), []() -> QWidget* {
        return moduloDados ? new TelaAditObra(moduloDados->m_conexao) : nullptr;
    });
    // The string is the key the screen is registered under, and its letter case differs between
    // entries (Tfrm here, TFrm above), so keep each spelling when editing.
    RegistroTelas::registra(QStringLiteral("Tfrmfonte"),
                            []() -> QWidget* { return moduloDados ? new TelaFonte(moduloDados->m_conexao) : nullptr; });
    RegistroTelas::registra(QStringLiteral("TFrmTipoCatec"), []() -> QWidget* {
        return moduloDados ? new TelaTipoCatec(moduloDados->m_conexao) : nullptr;
    });
    RegistroTelas::registra(QStringLiteral("Tfrmreceitajuv"), []() -> QWidget* {
        return moduloDados ? new TelaReceitaJuv(moduloDados->m_conexao) : nullptr;
    });
    RegistroTelas::registra(QStringLiteral("TfrmNumLiqRestos"), []() -> QWidget* {
        return moduloDados ? new TelaNumLiqRestos(moduloDados->m_conexao) : nullptr;
    });
    // A new database screen follows this same pattern: test moduloDados inside the lambda, not
    // around the registration, or the result would be fixed at startup.
    RegistroTelas::registra(QStringLiteral("TfrmNumCodLocal"), []() -> QWidget* {
        return moduloDados ? new TelaNumCodLocal(moduloDados->m_conexao) : nullptr;
    });
}
