#pragma once

#include <QList>
#include <QPair>
#include <QString>

// The invented municipality "Prefeitura Municipal de Exemplo": its resource sources, revenue sheets,
// appropriations, entities and bank accounts, with the codes each exercise classifies them by. The
// amounts are the budget of 2020 of the small demo, in reais; other exercises and scales derive
// from them. The exercises 2019 to 2021 share the classification of revenue, 2022 has its own; the
// federal source codes change in 2021 (FUNDEB) and again in 2022.
namespace DemoCatalogo {

// What a source pays for, whatever code an exercise gives it.
enum class Recurso {
    Ordinario,
    Educacao,
    Saude,
    Sus,
    Fundeb70,
    Fundeb30,
    SalarioEducacao,
    Rpps,
    RppsFinanceiro,
    TaxaAdministracao,
    Alienacao,
    OperacaoCredito,
    Convenio,
    Transito,
};

struct Fonte
{
    Recurso recurso;
    const char* codigo;    // the family's own code (FONCODIGO)
    const char* descricao; // of 2019 to 2021
    const char* descricao2022;
    const char* stn2019; // FONTE_STN of 2019 and 2020
    const char* stn2021;
    const char* stn2022;
    const char* complemento2022; // COMPFR_STN of 2022, if any
    const char* tipoMsc;         // the ledger marker of the records ('ED', 'SD')
    int conta;                   // bank account and its detail that hold its cash
    int contad;
};

const QList<Fonte>& fontes();
const Fonte& fonte(Recurso recurso);
const Fonte* fontePorCodigo(const QString& codigo);
QString fonteStn(const Fonte& f, int ano);
QString complemento(const Fonte& f, int ano);
QString descricao(const Fonte& f, int ano);

// How a sheet collects over the year.
enum class Padrao { Uniforme, PicoIptu, PicoIpva, Julho, Dezembro, Esporadico };

// A revenue sheet. A deduction names the sheet it reduces (by its code of 2019) and the share of
// the collections of that sheet it takes back; the FUNDEB deductions follow every collection of
// their base, the restitutions book a few entries of their own.
struct Receita
{
    const char* codigo;     // of 2019 to 2021
    const char* codigo2022; // of 2022
    const char* nome;
    int entidade;
    Recurso recurso;
    double anual;
    int frequencia; // share of the collections
    Padrao padrao;
    const char* complemento = nullptr; // COMPFR_STN of parliamentary amendments
    const char* deduz = nullptr;
    double taxa = 0;
    // The employer's contributions the RPPS collects from the entities' payroll (1 the plan that
    // holds reserves, 2 the pay-as-you-go plan): collected as the appropriations marked with the same
    // plan are paid, not on their own.
    int intra = 0;
};

const QList<Receita>& receitas();
int indiceReceita(const char* codigo);
QString codigo(const Receita& r, int ano);
bool ehDeducao(const Receita& r);
bool ehFundeb(const Receita& r);

enum class Tipo { Folha, Compra, Capital, Divida, Reserva };

// An appropriation: entity, body, function, subfunction, programme and action, category (element
// level, "3.1.90.11", or below it where the court's tables name a sub-element), source, yearly
// appropriation and how it is spent. `etapa` is the stage of education (TIPO_BRUX); `patronal`
// marks the employer's contributions the RPPS collects (the plan, as Receita::intra); `passivo` is the
// liability a debt's instalments pay off.
struct Despesa
{
    int entidade;
    const char* orgao;
    const char* funcao;
    const char* subfuncao;
    const char* programa;
    const char* acao;
    const char* catec;
    Recurso recurso;
    double anual;
    Tipo tipo;
    int frequencia; // share of the commitments (purchases and capital)
    const char* etapa = nullptr;
    int patronal = 0;
    const char* passivo = nullptr;
};

const QList<Despesa>& despesas();

struct Entidade
{
    int codigo;
    const char* nome;
    const char* cnpjBase;
    int tipo;
    const char* plano;
    int codJuvyk;     // the body's code in the court's XML documents
    const char* cpf9; // first nine digits of the CPFs of its manager and of those responsible
};

const QList<Entidade>& entidades();

// A bank account and its details, one per source it holds.
struct ContaBancaria
{
    int conta;
    const char* nome;
    const char* banco;
    const char* tipo;
    int entidade;
    double abertura2018;    // balance brought into 2018, in reais of 2020, split over its details
    bool aplicacao = false; // the pension fund's investments, of its own source alone
};

const QList<ContaBancaria>& contasBancarias();
// The sources an account holds, one detail each: the chamber's account (7) and the investments hold
// a single source, in detail 1; the other accounts hold the sources that name them.
QList<const Fonte*> fontesDaConta(const ContaBancaria& c);
int detalheDaFonte(const ContaBancaria& c, const Fonte& f);

// The court writes a revenue code digit by digit down to the category ("1.1.1.8") and keeps the
// family's grouping below it, without the trailing zero groups.
QString codigoTribunal(const QString& codigo);
QString soDigitos(const QString& codigo);

// The revenue codes of every exercise, as the court's table lists them, with their descriptions.
QList<QPair<QString, QString>> codigosTribunal();

} // namespace DemoCatalogo
