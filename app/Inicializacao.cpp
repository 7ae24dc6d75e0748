#include "app/Inicializacao.h"

#include "app/CadCli.h"
#include "app/Caminhos.h"
#include "app/ErrosBanco.h"
#include "app/FuncoesTexto.h"
#include "app/ModuloDados.h"
#include "app/TratadorExcecoes.h"
#include "platform/DataField.h"
#include "platform/DataSetError.h"
#include "platform/DialogSeam.h"
#include "platform/FbError.h"
#include "platform/IniFile.h"
#include "platform/TransactionGuard.h"

#include <QFileInfo>

const QString Inicializacao::kCgcAjustesSistema = QStringLiteral("51726403/2607-84");

namespace {

struct Linha
{
    const char* codigo;
    const char* descricao;
};

const Linha kFonInduso[] = {
    {"0", "Recursos não destinados à contrapartida"},
    {"1", "Contrapartida - Banco Internacional para Reconstrução e Desenvolvimento - BIRD"},
    {"2", "Contrapartida - Banco Interamericano de Desenvolvimento - BID"},
    {"3", "Contrapartida - Outras Operações de Crédito Externa - OCE"},
    {"4", "Contrapartida - Outras Operações de Crédito Interna - OCI"},
    {"5", "Contrapartida - Convênios Federais"},
    {"6", "Contrapartida - Outros Convênios"},
    {"9", "Outras Contrapartidas"},
};

const Linha kFonGrupo[] = {
    {"1", "Recursos do Exercício Corrente"},
    {"3", "Recursos de Exercícios Anteriores"},
    {"9", "Recursos Condicionados"},
};

// The court's 2016 resource-source table, in the court's order.
const Linha kFonCodigo[] = {
    {"000", "Recursos Ordinários"},
    {"001", "Receita de Impostos e de Transferências de Impostos - Educação"},
    {"015", "Transferência de Recursos do Fundo Nacional do Desenvolvimento da Educação - FNDE"},
    {"018", "Transferências do FUNDEB 60%"},
    {"019", "Transferências do FUNDEB 40%"},
    {"022", "Transferências de Convênios - Educação"},
    {"013", "Serviços Educacionais"},
    {"025", "Demais Recursos Vinculados Destinados à Educação"},
    {"058", "Transferência Do Salário - Educação"},
    {"059", "Programa Dinheiro Direto na Escola - PDDE"},
    {"060", "Programa Nacional de Alimentação Escolar - PNAE"},
    {"061", "Programa Nacional de Apoio ao Transporte Escolar - PNATE"},
    {"002", "Receita de Impostos e de Transferências de Impostos - Saúde"},
    {"014", "Transferência de Recursos do Sistema Único de Saúde – SUS - União"},
    {"042", "Transferência de Recursos do Sistema Único de Saúde – SUS – Estado"},
    {"023", "Transferências de Convênios - Saúde"},
    {"041", "Serviços Hospitalares"},
    {"012", "Serviços de Saúde"},
    {"064", "Atenção Básica"},
    {"065", "Atenção de Média e Alta Complexidade Ambulatorial e Hospitalar"},
    {"066", "Vigilância em Saúde"},
    {"067", "Assistência Farmacêutica Básica"},
    {"068", "Assistência Farmacêutica Estratégica"},
    {"069", "Medicamentos de Dispensação Excepcional"},
    {"070", "Gestão do SUS"},
    {"026", "Demais Recursos Vinculados Destinados à Saúde"},
    {"021", "Transferências de Convênios – Assistência Social"},
    {"027", "Demais Recursos Vinculados Destinados Assistência Social"},
    {"029", "Transferência de Recursos do Fundo Nacional de Assistência Social – FNAS"},
    {"043", "Transferência de recursos do Estado para ações de Assistência Social"},
    {"046", "Programa Educação de Jovens e Adultos - PEJA"},
    {"047", "Apoio a Pessoa Idosa - API"},
    {"048", "Programa de Atenção à Criança - PAC"},
    {"049", "Programa Pessoa Portadora de Deficiência Física - PPD"},
    {"055", "Programa de Erradicação do Trabalho Infantil - PETI"},
    {"056", "Programa Sentinela"},
    {"062", "Cota Parte do Fundo de Combate a Pobreza"},
    {"063", "Bolsa Família"},
    {"050", "Recursos do Regime Próprio de Previdência (RPPS)"},
    {"051", "Recursos do Fundo Financeiro"},
    {"052", "Recursos do Fundo Previdenciário"},
    {"053", "Recursos da Taxa de Administração"},
    {"054", "Recursos do Superávit da Taxa de Administração"},
    {"057",
     "Contribuição para o Regime Próprio de Previdência Social – RPPS (patronal, servidores e compensação financeira)"},
    {"090", "Operações de Crédito Internas"},
    {"091", "Operações de Crédito Externas"},
    {"092", "Alienação de Bens"},
    {"003", "Recursos Próprios de Fundos Especiais de Despesa-Vinculados"},
    {"004", "Recursos Próprios da Administração Indireta"},
    {"006", "Outras Fontes de Recursos"},
    {"016", "Contribuição de Intervenção do Domínio Econômico - CIDE"},
    {"017", "Contribuição para o Custeio dos Serviços de Iluminação Pública - COSIP"},
    {"024", "Transferências de Convênios - Outros (não relacionados à Educação/Saúde/Assist. Social)"},
    {"030", "Recursos do Fundo de Transporte e Habitação/urbanismo"},
    {"072", "Precatórios"},
    {"079", "Royalties De Petróleo - Educação"},
    {"080", "Royalties De Petróleo - Saúde"},
    {"081", "Valores Restituíveis"},
    {"093", "Outras Receitas Não-Primárias"},
    {"094", "Remuneração de Depósitos Bancários"},
    {"121", "Royalties/Fundo Especial do Petróleo/Compensação Financeira Exploração de Recursos Minerais"},
    {"122", "Multas de Trânsito"},
};

QString u(const char* text)
{
    return QString::fromUtf8(text);
}

ClientDataSet& aux()
{
    ClientDataSet& cds = moduloDados->m_cdsAux;
    cds.close();
    cds.setIndexFieldNames(QString());
    return cds;
}

// Locates each code by its key and edits it, or appends it; `preenche` sets the row's columns.
template <size_t N>
void gravaTabela(const QString& sql, const QString& chave, const Linha (&linhas)[N],
                 const std::function<void(ClientDataSet&, const Linha&)>& preenche)
{
    ClientDataSet& cds = aux();
    cds.setCommandText(sql);
    cds.open();
    cds.setIndexFieldNames(chave);
    for (const Linha& l : linhas) {
        if (cds.locate(chave, u(l.codigo)))
            cds.edit();
        else
            cds.append();
        preenche(cds, l);
        cds.post();
    }
    if (cds.changeCount() > 0 && cds.applyUpdates(-1) > 0)
        throw DataSetError(cds.updateErrors().first().message);
    cds.close();
    cds.setIndexFieldNames(QString());
}

bool pergunta(const QString& caption, const QString& texto)
{
    DialogSeam::Message m;
    m.caption = caption;
    m.text = texto;
    m.icon = DialogSeam::Warning;
    m.buttons = DialogSeam::Yes | DialogSeam::No;
    return DialogSeam::current().message(m) == DialogSeam::Yes;
}

bool temLinha(const QString& sql)
{
    ClientDataSet& cds = aux();
    cds.setCommandText(sql);
    cds.open();
    const bool found = !cds.isEmpty();
    cds.close();
    return found;
}

} // namespace

namespace {

template <size_t N> QVector<Inicializacao::CodigoFonte> codigos(const Linha (&linhas)[N])
{
    QVector<Inicializacao::CodigoFonte> out;
    out.reserve(int(N));
    for (const Linha& l : linhas)
        out.append({u(l.codigo), u(l.descricao)});
    return out;
}

} // namespace

QVector<Inicializacao::CodigoFonte> Inicializacao::gruposFonteJuv()
{
    return codigos(kFonGrupo);
}

QVector<Inicializacao::CodigoFonte> Inicializacao::codigosFonteJuv()
{
    return codigos(kFonCodigo);
}

bool Inicializacao::fontesRecursoPendentes()
{
    return !temLinha(
        QStringLiteral("select foncodigo from foncodigo where foncodigo= '122' and foncodigojuv = '122' "));
}

bool Inicializacao::atualizaFontesRecurso()
{
    try {
        TransactionGuard guarda(moduloDados->m_conexao);
        gravaTabela(QStringLiteral("select foninduso,descricao from foninduso"), QStringLiteral("foninduso"),
                    kFonInduso, [](ClientDataSet& cds, const Linha& l) {
                        cds.field(QStringLiteral("foninduso")).setString(u(l.codigo));
                        cds.field(QStringLiteral("descricao")).setString(u(l.descricao));
                    });
        gravaTabela(QStringLiteral("select fongrupo,fongrupodesc,fongrupojuv from fongrupo"),
                    QStringLiteral("fongrupo"), kFonGrupo, [](ClientDataSet& cds, const Linha& l) {
                        cds.field(QStringLiteral("fongrupo")).setString(u(l.codigo));
                        cds.field(QStringLiteral("fongrupodesc")).setString(u(l.descricao));
                        cds.field(QStringLiteral("fongrupojuv")).setString(u(l.codigo));
                    });
        ClientDataSet& cds = aux();
        cds.setCommandText(QStringLiteral(
            "delete from foncodigo f where not exists(select '' from cadconv c where c.foncodigo=f.foncodigo) and not "
            "exists(select '' from cadconvmov cm where cm.foncodigo=f.foncodigo) and not exists(select '' from descon "
            "d "
            "where d.foncodigo=f.foncodigo) and not exists(select '' from descon_detalhe dd where "
            "dd.foncodigo=f.foncodigo) and not exists(select '' from desdis de where de.foncodigo=f.foncodigo) and not "
            "exists(select '' from desorc dc where dc.foncodigo=f.foncodigo) and not exists(select '' from extra e "
            "where "
            "e.foncodigo=f.foncodigo) and not exists(select '' from ppa_acoes pa where pa.foncodigo=f.foncodigo) and "
            "not "
            "exists(select '' from recdis rd where rd.foncodigo=f.foncodigo) and not exists(select '' from recorc rc "
            "where rc.foncodigo=f.foncodigo) and not exists(select '' from vincodigo v where "
            "v.foncodigo=f.foncodigo)"));
        cds.execute();
        cds.setCommandText(QStringLiteral(" update foncodigo set foncodigojuv = null "));
        cds.execute();
        gravaTabela(QStringLiteral("select foncodigo,foncodigodesc,tipo,foncodigojuv from foncodigo"),
                    QStringLiteral("foncodigo"), kFonCodigo, [](ClientDataSet& c, const Linha& l) {
                        c.field(QStringLiteral("foncodigo")).setString(u(l.codigo));
                        c.field(QStringLiteral("foncodigodesc")).setString(u(l.descricao));
                        c.field(QStringLiteral("foncodigojuv")).setString(u(l.codigo));
                        c.field(QStringLiteral("tipo")).setString(QStringLiteral("P"));
                    });
        guarda.commit();
        return true;
    } catch (const std::exception& e) {
        aux();
        trataErroBanco(QString::fromUtf8(e.what()));
        return false;
    }
}

void Inicializacao::atualizaChavesNota()
{
    // Only the rows whose old column still holds a key (two characters at least) are read and
    // written back by their primary key; the rest of the table is never loaded.
    ClientDataSet& cds = aux();
    cds.setCommandText(QStringLiteral("SELECT * FROM nota where substring(chave_nota from 2 for 1)<> '' "));
    cds.open();
    if (cds.isEmpty()) {
        cds.close();
        return;
    }
    DataField& chaveNota = cds.field(QStringLiteral("chave_nota"));
    DataField& chaveAcesso = cds.field(QStringLiteral("nfe_chave_acesso"));
    const int largura = chaveAcesso.size();
    for (cds.first(); !cds.eof(); cds.next()) {
        const QString digitos = soNumeros(chaveNota.asString());
        // A key whose digits do not fit stays where it is: its text is never lost.
        if (digitos.isEmpty() || (largura > 0 && digitos.size() > largura))
            continue;
        cds.edit();
        chaveAcesso.setString(digitos);
        chaveNota.setString(QString());
        cds.post();
    }
    if (cds.changeCount() > 0 && cds.applyUpdates(-1) > 0)
        trataErroBanco(cds.updateErrors().first().message);
    cds.close();
}

Inicializacao::Resultado Inicializacao::executa(const QStringList& argumentos)
{
    Resultado r;

    // The exercise's database: its before-connect handler finds BRUX.INI and checks the file.
    moduloDados->m_conexao.close();
    try {
        moduloDados->m_conexao.open();
    } catch (...) {
        // The missing database was already reported by the handler: that message is the one shown.
        if (terminacaoSolicitada())
            return r;
        throw;
    }
    if (terminacaoSolicitada())
        return r;

    // Found whatever the letter case of its name, as the generator finds it.
    const QString tabelaReceitas =
        IniFile::findNoCase(retornaCaminho(QStringLiteral("TD")), QStringLiteral("JUVYK_RECEITAS_2020.XML"));
    if (!QFileInfo::exists(tabelaReceitas)) {
        DialogSeam::Message m;
        m.caption = QStringLiteral("Atenção");
        m.text = QStringLiteral("Arquivo ") + tabelaReceitas + QStringLiteral(" não Encontrado!!!") +
                 QLatin1Char('\r') + QStringLiteral("O Sistema será Finalizado!!!");
        m.icon = DialogSeam::Warning;
        m.buttons = DialogSeam::Ok;
        DialogSeam::current().message(m);
        solicitaTerminacaoPorFalha();
        return r;
    }

    r.modoOculto = argumentos.size() > 2 && argumentos.at(2) == QLatin1String("dadize");

    moduloDados->m_cadCli->refreshConnection(-1);

    ClientDataSet qr;
    qr.setConnection(&moduloDados->m_conexao);
    qr.setCommandText(QStringLiteral("SELECT CGC, EMPRESA, CLNT1, MEXER, EST FROM CADCLI"));
    qr.open();
    QString clnt1;
    if (!qr.isEmpty()) {
        qr.first();
        empresaAtual = qr.field(QStringLiteral("EMPRESA")).asString();
        anoExercicio = qr.field(QStringLiteral("MEXER")).asInteger();
        estadoAtual = qr.field(QStringLiteral("EST")).asString();
        clnt1 = qr.field(QStringLiteral("CLNT1")).asString();
        r.ajustesSistema = qr.field(QStringLiteral("CGC")).asString() == kCgcAjustesSistema;
    } else {
        empresaAtual.clear();
        estadoAtual.clear();
        anoExercicio = 0;
    }
    r.cliente = QStringLiteral("Liberado para ") + clnt1;
    qr.close();
    if (m_clienteLido)
        m_clienteLido(r);

    if (fontesRecursoPendentes() &&
        pergunta(QStringLiteral(" Fontes de Recursos do QULT - Modelo VIII / Anexo 01 -DESPESA "),
                 QStringLiteral("Atualizar as Fontes de Recursos conforme tabela do QULT 2016?") + QLatin1Char('\r') +
                     QLatin1Char('\r') +
                     QStringLiteral("Após esse procedimento será necessário conferir as Despesas/Receitas/Contas "
                                    "Bancárias e Convênios que contem a informação de Fonte de Recurso."))) {
        if (m_mostraAguarde)
            m_mostraAguarde(QStringLiteral("Atualizando as fontes de recursos.... "));
        atualizaFontesRecurso();
        if (m_fechaAguarde)
            m_fechaAguarde();
    }
    atualizaChavesNota();

    moduloDados->m_cdsAux.close();
    moduloDados->m_cdsAuxiliar.close();
    r.concluida = true;
    return r;
}
