/*
 * Registers the statement screens with RegistroTelas and the printed reports with
 * RegistroImpressoes, and gives the XML export its way to print Quadro06. Screen factories take
 * the connection, and where needed the packet store and a folder, from moduloDados when called,
 * returning null without it. Reports get their connection in one of two ways: from the Contexto
 * handed to them, or from moduloDados, in which case they print nothing when it is not set. Which
 * source a report uses matters when adding or changing one.
 */
#include "app/exe/TelasDemonstrativos.h"

#include "app/Caminhos.h"
#include "app/ModuloDados.h"
#include "app/ui/RegistroTelas.h"
#include "export/xml/GeraXml.h"
#include "platform/SqlConnection.h"
#include "statements/M23.h"
#include "statements/Modelo05_012_2016.h"
#include "statements/Modelo06.h"
#include "statements/Modelo07.h"
#include "statements/Modelo20_012_2016.h"
#include "statements/Modelo21.h"
#include "statements/Modelo22_012_2016.h"
#include "statements/Quadro03.h"
#include "statements/Quadro06_012_2016.h"
#include "statements/Quadro4.h"
#include "statements/Quadro5.h"
#include "statements/RegistroImpressoes.h"
#include "statements/ui/TelaAnexo19_012_2016.h"
#include "statements/ui/TelaAnexos012_2016.h"
#include "statements/ui/TelaAta.h"
#include "statements/ui/TelaConverteXlsaXml.h"
#include "statements/ui/TelaLicitacaoEnvioMes.h"
#include "statements/ui/TelaModelo23.h"
#include "statements/ui/TelaNotaExplicativa.h"
#include "statements/ui/TelaProcessosLic.h"
#include "statements/ui/TelaQuadro08_012_2016.h"
#include "statements/ui/TelaQuadro09_012_2016.h"
#include "statements/ui/TelaQuadro7.h"
#include "statements/ui/TelaRelContrato.h"

namespace {

// A model report that takes only the list's connection.
template <class Modelo> void registraModelo(const QString& nome)
{
    // Modelo must be default-constructible and have an assignable m_conexao and an imprimir
    // method. A new object is made for each print, so nothing carries over from one to the next,
    // and the connection has to be set before imprimir.
    RegistroImpressoes::registra(nome, [](const RegistroImpressoes::Contexto& c) {
        Modelo modelo;
        modelo.m_conexao = c.conexao;
        modelo.imprimir();
    });
}

} // namespace

// One line per screen or report module, for instance
//     RegistroTelas::registra(QStringLiteral("TFrmQuadro7"), [] { return new TelaQuadro7; });
//     RegistroImpressoes::registra(QStringLiteral("TdmQuadro5"), [](auto& c) { Quadro5(*c.conexao).imprimir(); });
// where c is the RegistroImpressoes::Contexto the list fills for the module.
void registraTelasDemonstrativos()
{
    RegistroTelas::registra(QStringLiteral("TFrmAnexos012_2016"), []() -> QWidget* {
        // The screen receives the addresses of the module's own connection, auxiliary dataset and
        // store, so it works on shared objects that must outlive it. The folder is asked for at
        // each opening, not once at registration.
        return moduloDados ? new TelaAnexos012_2016({&moduloDados->m_conexao, &moduloDados->m_cdsAux,
                                                     &moduloDados->m_store, retornaCaminho(QStringLiteral("D"))})
                           : nullptr;
    });
    RegistroTelas::registra(QStringLiteral("TFrmNotaExplicativa"), []() -> QWidget* {
        return moduloDados ? new TelaNotaExplicativa(moduloDados->m_conexao) : nullptr;
    });
    RegistroTelas::registra(QStringLiteral("TFrmProcessosLic"), []() -> QWidget* {
        return moduloDados ? new TelaProcessosLic(moduloDados->m_conexao) : nullptr;
    });
    RegistroTelas::registra(QStringLiteral("TFrmRelContrato"), []() -> QWidget* {
        return moduloDados ? new TelaRelContrato(moduloDados->m_conexao) : nullptr;
    });
    RegistroTelas::registra(QStringLiteral("TFrmAta"),
                            []() -> QWidget* { return moduloDados ? new TelaAta(moduloDados->m_conexao) : nullptr; });
    RegistroTelas::registra(QStringLiteral("TFrmLicitacaoEnvioMes"), []() -> QWidget* {
        // Takes the folder but not the store, unlike the other screens here that receive a folder.
        return moduloDados ? new TelaLicitacaoEnvioMes(moduloDados->m_conexao, retornaCaminho(QStringLiteral("D")))
                           : nullptr;
    });
    RegistroTelas::registra(QStringLiteral("TFrmQuadro7"), []() -> QWidget* {
        return moduloDados
                   ? new TelaQuadro7(moduloDados->m_conexao, moduloDados->m_store, retornaCaminho(QStringLiteral("D")))
                   : nullptr;
    });
    // The typed statements of the pension schemes and of the changes in equity.
    RegistroTelas::registra(QStringLiteral("TFrmQuadro08_012_2016"), []() -> QWidget* {
        // The connection, store and folder are passed in this same order to the Quadro7, Quadro08,
        // Quadro09 and Anexo19 screens.
        return moduloDados ? new TelaQuadro08_012_2016(moduloDados->m_conexao, moduloDados->m_store,
                                                       retornaCaminho(QStringLiteral("D")))
                           : nullptr;
    });
    RegistroTelas::registra(QStringLiteral("TFrmQuadro09_012_2016"), []() -> QWidget* {
        return moduloDados ? new TelaQuadro09_012_2016(moduloDados->m_conexao, moduloDados->m_store,
                                                       retornaCaminho(QStringLiteral("D")))
                           : nullptr;
    });
    RegistroTelas::registra(QStringLiteral("TFrmAnexo19_012_2016"), []() -> QWidget* {
        return moduloDados ? new TelaAnexo19_012_2016(moduloDados->m_conexao, moduloDados->m_store,
                                                      retornaCaminho(QStringLiteral("D")))
                           : nullptr;
    });
    RegistroTelas::registra(QStringLiteral("TFrmConverteXLSaXML"), []() -> QWidget* {
        return moduloDados ? new TelaConverteXlsaXml(moduloDados->m_conexao) : nullptr;
    });
    // The context is ignored: this report prints from the data module's connection whatever
    // connection the list supplied.
    RegistroImpressoes::registra(QStringLiteral("TdmQuadro4"), [](const RegistroImpressoes::Contexto&) {
        if (moduloDados)
            Quadro4(moduloDados->m_conexao).imprimir();
    });
    // Relies wholly on the context, so it has no moduloDados test; the caller must fill c.conexao.
    RegistroImpressoes::registra(QStringLiteral("TdmQuadro5"), [](const RegistroImpressoes::Contexto& c) {
        Quadro5 quadro;
        quadro.m_conexao = c.conexao;
        quadro.imprimir();
    });
    // Mixes both sources: the connection is the module's, while the exercise and company come from
    // the context. M23 is reached through instancia() instead of being built for each print.
    RegistroImpressoes::registra(QStringLiteral("TM23"), [](const RegistroImpressoes::Contexto& c) {
        if (moduloDados)
            M23::instancia().imprimeExercicio(moduloDados->m_conexao, c.exercicio, c.empresa);
    });
    // registraModelo does not fit here because the exercise must also be set before printing.
    RegistroImpressoes::registra(QStringLiteral("TdmQuadro03"), [](const RegistroImpressoes::Contexto& c) {
        Quadro03 quadro;
        quadro.m_conexao = c.conexao;
        quadro.m_exercicio = c.exercicio;
        quadro.imprimir();
    });
    // Shared by the report list and the XML export so that both print Quadro06 the same way. It
    // captures nothing and looks up moduloDados at each call.
    const auto imprimeQuadro06 = [] {
        if (moduloDados)
            Quadro06_012_2016(moduloDados->m_conexao, moduloDados->m_store, retornaCaminho(QStringLiteral("D")))
                .imprimir();
    };
    // Captured by copy because the registered function is called after this local variable is
    // gone.
    RegistroImpressoes::registra(QStringLiteral("TDMQuadro06_012_2016"),
                                 [imprimeQuadro06](const RegistroImpressoes::Contexto&) { imprimeQuadro06(); });
    // Assigns the function the export calls to print Quadro06, replacing any earlier one. The
    // QObject argument is accepted to fit the signature and not used.
    GeraXml::impressaoQuadro06() = [imprimeQuadro06](QObject*) { imprimeQuadro06(); };
    // These five reports need only the context's connection, which is all the template sets.
    registraModelo<Modelo05_012_2016>(QStringLiteral("TdmModelo05_012_2016"));
    registraModelo<Modelo06>(QStringLiteral("TDmModelo06"));
    registraModelo<Modelo07>(QStringLiteral("TDmModelo07"));
    registraModelo<Modelo20_012_2016>(QStringLiteral("TdmModelo20_012_2016"));
    registraModelo<Modelo22_012_2016>(QStringLiteral("TdmModelo22_012_2016"));
    // Kept out of registraModelo because it uses the module's connection, not the list's, and so
    // has to leave quietly when there is no module.
    RegistroImpressoes::registra(QStringLiteral("TdmModelo21"), [](const RegistroImpressoes::Contexto&) {
        if (!moduloDados)
            return;
        Modelo21 modelo;
        modelo.m_conexao = &moduloDados->m_conexao;
        modelo.imprimir();
    });
    RegistroTelas::registra(QStringLiteral("TFrmModelo23"), []() -> QWidget* {
        return moduloDados ? new TelaModelo23(moduloDados->m_conexao) : nullptr;
    });
}
