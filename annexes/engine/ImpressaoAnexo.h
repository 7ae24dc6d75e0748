#pragma once

// Header and print steps shared by every annex report (RREO, RGF and the other annex modules).
//
// How an annex module uses it:
//
//     // once, when the module builds its report (A4 landscape by default)
//     ImpressaoAnexo::montaRelatorio(m_relatorio, {"RELATÓRIO RESUMIDO DA EXECUÇÃO ORÇAMENTÁRIA",
//                                                  "DEMONSTRATIVO DA RECEITA CORRENTE LÍQUIDA",
//                                                  "ORÇAMENTO FISCAL E DA SEGURIDADE SOCIAL"},
//                                      "RREO – ANEXO 3 (LRF, Art. 53, inciso I)");
//     ReportSection& receita = m_relatorio.addSection("receita"); // the module's own columns/heads
//     ...
//     // the module keeps one ImpressaoAnexo beside its ParametrosStn
//     ImpressaoAnexo impressao(conexao, *m_dmSTN, m_relatorio);
//     impressao.m_cabecalho.nomeCliente = m_nomeCliente;
//     impressao.m_cabecalho.periodo = ImpressaoAnexo::periodoAte(2 * bimestre) + ...;
//     impressao.m_cabecalho.divisor = m_divisor;
//     impressao.m_cabecalho.numeralAnexo = "III";          // notes/errata: ANEXO like 'ANEXO III -%'
//     impressao.m_cabecalho.periodoNota = "4";             // LC101_NOTA.PERIODO (null: any period)
//     impressao.m_cabecalho.notaExp = m_notaExp; impressao.m_cabecalho.errata = m_errata;
//     impressao.m_cabecalho.empresa = entity code (CadCli::empresa);
//     m_relatorio.beforePrint = [&](Report&) {              // relatorioBeforePrint
//         impressao.preencheCabecalho([&] { /* the annex's own header steps */ });
//     };
//     // imprimir
//     impressao.imprime({{"receita", "SELECT * FROM ANEXO_RREO_03 WHERE FILTRO <> 'MES' AND MES = ? ...",
//                         {m_mes, m_layoutStn, m_ano}, {"NIVEL_1", "NIVEL_2", "NIVEL_3"}}});
//
// The header is filled once per ImpressaoAnexo (the modules' `m_passou`). Signers: the five-signer
// region when ASSINA5 is 'S', else the four-signer region when ASSINA4 is 'S', else the three-signer
// region; inside it each signer's name, office, CPF and line only when that signer signs. The RGF
// annexes choose the signers' row by their own rule and may use the five-signer region alone
// (Cabecalho's RGF options); their notes are kept per period and six-monthly mode (periodoNota,
// semestralNota).

#include "annexes/engine/ParametrosStn.h"
#include "platform/Report.h"

#include <QImage>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <functional>
#include <optional>

class AnnexModule;
class FbDatabase;

class ImpressaoAnexo
{
public:
    // Names of the parts montaRelatorio creates (and preencheCabecalho fills).
    static const QString kCliente;      // "ppCliente": entity name
    static const QString kPeriodo;      // "ppPERI": period text
    static const QString kUnidade;      // "ppunid": "R$ 1" / "R$ Milhares"
    static const QString kBrasao;       // "LogoBrasao1": coat of arms
    static const QString kAssinatura5;  // "ppRegionAssinatura": five signers
    static const QString kAssinatura4;  // "ppRegAss1": four signers
    static const QString kAssinatura3;  // "ppRegAss2": three signers
    static const QString kRegiaoNota;   // "ppRegionNota" (memo TEXTO)
    static const QString kRegiaoErrata; // "ppRegionErrata" (memo TEXTO)
    static const QString kFonte;        // "FONTE_REL": page footer, left
    static const QString kPortaria;     // "PORTARIA_REL": page footer, right

    static const QString kMsgNotaAusente; // "Nota Explicativa não cadastrada no menu Relatórios -> Nota Explicativa"
    static const QString kMsgErrataAusente; // "Errata não cadastrada no menu Relatórios -> Cadastro de Errata"

    // Month names of the annex headers, January first: "Janeiro" .. "Dezembro" and "JAN/" .. "DEZ/".
    static const QStringList kMesesExtenso;
    static const QStringList kMesesAbreviados;
    // "PERIODO: Janeiro a " + the long name of month `mes` (1 .. 12; empty name outside); the
    // bimonthly annexes append their own part (year, bimester).
    static QString periodoAte(int mes);
    // The bimonthly annexes' period: periodoAte of the bimester's last month, then " " + the year +
    // "/BIMESTRE " + the reference bimester.
    static QString periodoDoBimestre(int bimestre, int ano, const QString& bimestreReferencia);

    // What the header shows; the module sets these before printing.
    struct Cabecalho
    {
        QString nomeCliente;
        QString periodo;
        int divisor = 1;                      // 1: "R$ 1"; anything else "R$ Milhares"
        bool formataValores = false;          // amounts of every section with 2 decimals (divisor 1) or none
        QString tipo = QStringLiteral("RRE"); // LC101_NOTA / PPA_LDO_NOTA TIPO ('RRE', 'RGF')
        QString numeralAnexo;                 // Roman numeral: ANEXO like 'ANEXO ' + numeral + ' -%'
        QString anexoNota;                    // full LIKE pattern for the note, when not the numeral's
        QString anexoErrata;                  // full LIKE pattern for the errata, when not the numeral's
        QVariant periodoNota;                 // PERIODO of the note; null: the first note of the annex
        QVariant semestralNota;               // SEMESTRAL of the note (RGF); null: not a condition
        bool notaExp = false;
        bool errata = false;
        int empresa = 0;              // entity code: PARAMRELATORIO.ID
        bool avisoComoAlerta = false; // the missing note/errata box as a warning (some annexes)
        // Annex 4's signers: always the five-signer region, each signer shown by its own flag, and
        // signer 4 in signer 5's place when signer 5 does not sign.
        bool assinantesPorFlag = false;
        QString fonte; // FONTE_REL and PORTARIA_REL of the entity, printed in the footer
        QString portaria;
        QImage brasao; // the coat of arms; shown only when PARAMSTN.BRASAO_STN is 'S'
        // The statements whose fourth signer stands in the fifth's place (annexes 1 and 4): the
        // five-signer region is shown whenever signer 4 or 5 signs, each signer by its flag, and
        // signer 4 moves to the middle of its row when signer 5 does not sign.
        bool quartoNoLugarDoQuinto = false;

        // Options of the fiscal-management (RGF) annexes.
        // The signers' row chosen by the annex's rule instead of `empresa`: the row of that ID, or
        // with no ID the first row by ID; with `primeiraSeVazio` an ID without a row falls back
        // to the first row by ID (annexes 1 and 5).
        bool regraAssinantes = false;
        std::optional<int> idAssinantes;
        bool primeiraSeVazio = false;
        // One five-signer region whatever the switches (annexes 2 to 5); when signer 5 does not
        // sign, signer 4 moves to the left edge `esquerdaAssinante4` (mm; negative: it stays).
        bool regiaoUnicaAssinantes = false;
        double esquerdaAssinante4 = -1;
    };

    // One report reader: the rows of a section, read with bound parameters and ordered by fields.
    struct Leitor
    {
        QString secao;
        QString sql;
        QVariantList parametros;
        QStringList ordem;
    };

    // The standard annex frame: page header (coat of arms, entity, title lines, period, the annex's
    // reference at the left and the unit at the right), page footer (FONTE_REL, PORTARIA_REL, page
    // number), and the summary regions errata, note and the three signer regions (all hidden until
    // the header is filled). The module adds its sections.
    static void montaRelatorio(Report& relatorio, const QStringList& titulos, const QString& referenciaAnexo,
                               QPageLayout::Orientation orientacao = QPageLayout::Landscape);

    // Every table of the report as wide as the page: each section's first column (its description)
    // takes the width its other columns leave.
    static void descricoesOcupamAPagina(Report& relatorio);

    ImpressaoAnexo(FbDatabase& conexao, ParametrosStn& dmSTN, Report& relatorio);

    Cabecalho m_cabecalho;

    // The header steps, once: entity, period, unit (and amount format), coat of arms by
    // PARAMSTN.BRASAO_STN, signers, note and errata with their information messages; then the
    // annex's own steps. Later calls do nothing. Database errors throw FbError.
    void preencheCabecalho(const std::function<void()>& passosDoAnexo = {});
    // The header values every annex module sets alike: the entity (CADCLI.EMPRESA, on the module's
    // connection), the client's name, the divisor, the note and errata options, the annex's numeral
    // and the note's period. Database errors throw FbError.
    void cabecalhoDoModulo(const AnnexModule& modulo, const QString& numeral, const QVariant& periodoNota);
    bool passou() const { return m_passou; }

    // Reads every reader into its section (a section without a reader keeps its rows) and prints
    // the report with the house settings (imprimeRelatorio). Database errors throw FbError.
    void imprime(const QVector<Leitor>& leitores);

private:
    void preencheAssinaturas();
    void preencheRegiaoAssinantes(ReportBand& regiao, bool escolhida, int quantos, const ParametrosStn::Assinantes& a);
    void centraQuartoAssinante(ReportBand& regiao);
    void preencheNota();
    void preencheErrata();
    void aviso(const QString& texto);

    FbDatabase& m_conexao;
    ParametrosStn& m_dmSTN;
    Report& m_relatorio;
    bool m_passou = false;
};
