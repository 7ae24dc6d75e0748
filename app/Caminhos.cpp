/*
 * Locates the program's folder and its BRUX.INI and turns short codes such as "B" or "DA2" into
 * database paths and folders. pastaINI picks the program's folder or, in terminal services mode, a
 * per-user copy; bruxIni opens the file found there, and leConfigBrux collects its settings with
 * their fallbacks for retornaCaminho. The INI is read again on each request; the only state kept
 * is the program folder, so definePastaExecutavel has to run before the calls it is meant to
 * affect. Some codes also create the folder they name, so asking for a path can touch the disk and
 * can throw.
 */
#include "app/Caminhos.h"

#include "app/ConvertError.h"
#include "app/FuncoesTexto.h"
#include "app/TratadorExcecoes.h"
#include "platform/FbError.h"
#include "platform/IniFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <stdexcept>

namespace {

// Empty until definePastaExecutavel is called; pastaExecutavel then falls back to the directory of
// the running program.
QString g_pastaExecutavel;

QString comBarra(const QString& pasta)
{
    return pasta.endsWith(QLatin1Char('/')) ? pasta : pasta + QLatin1Char('/');
}

QString arquivoIniExecutavel(const QString& nome)
{
    return IniFile::findNoCase(pastaExecutavel(), nome);
}

IniFile leIni(const QString& caminho)
{
    IniFile ini(caminho);
    // Stops here instead of letting callers go on with the default values of settings that could
    // not be read.
    if (!ini.readError().isEmpty())
        throw std::runtime_error(ini.readError().toStdString());
    return ini;
}

bool pastaContem(const QString& pasta, const QString& nome)
{
    return QFileInfo::exists(IniFile::findNoCase(pasta, nome));
}

// <APPDATA or the platform's per-user configuration root>/Dunmoral/BRUX_8/. On the maker's own
// network domain several installations share one user profile, so each keeps its copy under the
// name of the folder above the program's: .../Dunmoral/<that name, blanks as "_">/BRUX_8/.
QString pastaPorUsuario()
{
    QString raiz = leVariavelAmbiente(QStringLiteral("APPDATA")).trimmed();
    // A blank variable counts as unset: first APPDATA, then XDG_CONFIG_HOME, and last ".config" in
    // the home folder.
    if (raiz.isEmpty())
        raiz = leVariavelAmbiente(QStringLiteral("XDG_CONFIG_HOME")).trimmed();
    if (raiz.isEmpty())
        raiz = QDir::homePath() + QLatin1String("/.config");
    QString pasta = comBarra(raiz) + QLatin1String("Dunmoral/");
    if (maiusculasAscii(leVariavelAmbiente(QStringLiteral("USERDOMAIN")).trimmed()) == QLatin1String("DCDUNMORAL")) {
        // cleanPath removes the final slash; with it, dir() would give the program's own folder
        // and not the one above. For "/opt/Sede Norte/PROG/" the name is "Sede Norte" and the
        // level added is "Sede_Norte/".
        const QString acima = QFileInfo(QDir::cleanPath(pastaExecutavel())).dir().dirName();
        // A program folder directly under the root, or a relative one without a parent, has no
        // usable name and adds no level.
        if (!acima.trimmed().isEmpty() && acima != QLatin1String("."))
            pasta += QString(acima).replace(QLatin1Char(' '), QLatin1Char('_')) + QLatin1Char('/');
    }
    return pasta + QLatin1String("BRUX_8/");
}

} // namespace

void definePastaExecutavel(const QString& pasta)
{
    g_pastaExecutavel = pasta;
}

QString pastaExecutavel()
{
    // Ends in a slash in either case, so callers append file names directly.
    return comBarra(g_pastaExecutavel.isEmpty() ? QCoreApplication::applicationDirPath() : g_pastaExecutavel);
}

QString versaoExe(const QString& prefixo)
{
    QStringList partes = QCoreApplication::applicationVersion().split(QLatin1Char('.'), Qt::SkipEmptyParts);
    if (partes.isEmpty())
        return QString();
    while (partes.size() < 4)
        partes << QStringLiteral("0");
    const QString versao = partes.mid(0, 4).join(QLatin1Char('.'));
    if (prefixo.trimmed().isEmpty())
        return versao;
    return prefixo + QLatin1String(" (") + versao + QLatin1Char(')');
}

QString tituloPrograma()
{
    return QStringLiteral("JUV/YK (Vrs: ") + versaoExe() + QLatin1Char(')');
}

QString leVariavelAmbiente(const QString& nome)
{
    // An unset variable and an empty one both give an empty text.
    return qEnvironmentVariable(nome.toLocal8Bit().constData());
}

bool terminalServices()
{
    // Reads the INI beside the program directly and not through bruxIni: that one goes through
    // pastaINI, which calls this function, and the two would call each other without end. The
    // per-user copy therefore has no say in this setting.
    const IniFile ini = leIni(arquivoIniExecutavel(QStringLiteral("BRUX.INI")));
    return ini.readString(QStringLiteral("BRUX"), QStringLiteral("TERMINAL_SERVICES"), QStringLiteral("N")).trimmed() ==
           QLatin1String("S");
}

QString pastaINI(const QString& nomeINI, bool forcaCopia)
{
    instalaTratadorErros();
    const QString pastaExe = pastaExecutavel();
    if (!terminalServices())
        return pastaExe;

    const QString pastaUsuario = pastaPorUsuario();
    // In terminal services mode the first request for an INI makes the user's copy; later ones
    // find it and use it.
    if (!pastaContem(pastaUsuario, nomeINI) || forcaCopia) {
        // A folder that cannot be created, or a copy that fails below, is no error: the program
        // goes on with the INI in its own folder.
        if (!QDir().mkpath(pastaUsuario))
            return pastaExe;
        // The copy keeps the file name as the program's folder spells it, which is why the lookups
        // ignore letter case.
        const QString origem = IniFile::findNoCase(pastaExe, nomeINI);
        // Never overwrites a copy the user already has.
        if (!pastaContem(pastaUsuario, nomeINI) && !QFile::copy(origem, pastaUsuario + QFileInfo(origem).fileName()))
            return pastaExe;
    }
    return pastaContem(pastaUsuario, nomeINI) ? pastaUsuario : pastaExe;
}

QString arquivoBruxIni()
{
    return IniFile::findNoCase(pastaINI(QStringLiteral("BRUX.INI"), false), QStringLiteral("BRUX.INI"));
}

IniFile bruxIni()
{
    // Opened anew at each call, so an edited INI takes effect on the next request.
    return leIni(arquivoBruxIni());
}

namespace {

// The path settings of [BRUX] with their fallbacks already applied. An empty servidor means local
// mode, where this machine holds the databases itself.
struct ConfigBrux
{
    QString ano, servidor, servidorFotos, servidorTabdef, caminhoBase, caminhoFotos, caminhoTabdef;
    QString diretorio, diretorioTabdef, diretorioFotos;
    // Decides only the separator of server paths, and only when servidor is set.
    bool servidorLinux = false;
    QString dicaCodificacao; // the file saved in UTF-8: why an accented folder is not found
};

QString comSeparador(const QString& pasta, const QString& sep)
{
    return pasta.endsWith(sep) ? pasta : pasta + sep;
}

// The name as the folder `pai` already spells it (the exact spelling first), else as given: letter
// case tells folders apart here, so "brux_8" and "BRUX_8" are two different folders.
QString grafiaExistente(const QString& pai, const QString& nome)
{
    const QDir dir(pai);
    // An empty parent would make QDir look in the current directory, so the name is returned
    // without a search.
    if (pai.isEmpty() || dir.exists(nome))
        return nome;
    // Hidden folders are listed too, so one that differs only in case is still found.
    const QStringList entradas = dir.entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot);
    for (const QString& entrada : entradas)
        if (entrada.compare(nome, Qt::CaseInsensitive) == 0)
            return entrada;
    return nome;
}

// The path cut right after its first "BRUX_8" (any case, written "BRUX_8"); the whole path
// when it holds none. Paths as a server sees them.
QString prefixoRaiz(const QString& caminho)
{
    // "D:\DADOS\brux_8\X\" becomes "D:\DADOS\BRUX_8", without a final separator; callers add it
    // with comSeparador. No disk is consulted, since the path belongs to the server.
    const qsizetype pos = caminho.indexOf(QLatin1String("BRUX_8"), 0, Qt::CaseInsensitive);
    if (pos < 0)
        return caminho;
    return caminho.left(pos) + QLatin1String("BRUX_8");
}

// The same for a folder of this machine: the root as the existing folder spells it.
QString prefixoRaizLocal(const QString& caminho)
{
    const qsizetype pos = caminho.indexOf(QLatin1String("BRUX_8"), 0, Qt::CaseInsensitive);
    if (pos < 0)
        return caminho;
    return caminho.left(pos) + grafiaExistente(caminho.left(pos), QStringLiteral("BRUX_8"));
}

// The table-definition folder under a root of this machine, as the existing folder spells it.
QString pastaTabdefLocal(const QString& raiz, const QString& sep)
{
    // "/srv/BRUX_8/DADOS/" gives "/srv/BRUX_8/TABDEF/", with either name changed to the spelling
    // found on disk. A folder that does not exist keeps the upper-case name.
    const QString pai = comSeparador(prefixoRaizLocal(raiz), sep);
    return pai + grafiaExistente(pai, QStringLiteral("TABDEF")) + sep;
}

ConfigBrux leConfigBrux()
{
    const IniFile ini = bruxIni();
    const QString sec = QStringLiteral("BRUX");
    ConfigBrux c;
    c.dicaCodificacao = ini.encodingHint();
    c.ano = ini.readString(sec, QStringLiteral("Ano"));
    c.servidor = ini.readString(sec, QStringLiteral("Servidor"));
    c.servidorFotos = ini.readString(sec, QStringLiteral("ServidorFOTOS"));
    c.servidorTabdef = ini.readString(sec, QStringLiteral("ServidorTABDEF"), c.servidor);
    // A missing key counts as WINDOWS, and letter case does not matter.
    c.servidorLinux =
        maiusculasAscii(ini.readString(sec, QStringLiteral("SO_Servidor"), QStringLiteral("WINDOWS")).trimmed()) ==
        QLatin1String("LINUX");
    c.caminhoBase = ini.readString(sec, QStringLiteral("Caminho_Base_Dados"));
    c.caminhoFotos = ini.readString(sec, QStringLiteral("Caminho_Base_Fotos"));
    // Without its own setting the table-definition path is the root of the main database path, up
    // to and including "BRUX_8".
    c.caminhoTabdef = ini.readString(sec, QStringLiteral("Caminho_Base_Dados_TABDEF"), prefixoRaiz(c.caminhoBase));
    c.diretorio = ini.readString(sec, QStringLiteral("Diretorio_Servidor"));
    c.diretorioTabdef = ini.readString(sec, QStringLiteral("Diretorio_Servidor_TABDEF"));
    // Tested apart from the read so that a key present but blank also falls back to the main
    // folder.
    if (c.diretorioTabdef.trimmed().isEmpty())
        c.diretorioTabdef = c.diretorio;
    c.diretorioFotos = ini.readString(sec, QStringLiteral("Diretorio_Servidor_FOTOS"));
    if (c.diretorioFotos.trimmed().isEmpty())
        c.diretorioFotos = c.diretorio;
    return c;
}

int anoNumerico(const QString& ano)
{
    bool ok = false;
    const int n = ano.trimmed().toInt(&ok);
    // Throws instead of taking 0, which would lead to paths of a year that does not exist.
    if (!ok)
        throw ConvertError(QLatin1Char('\'') + ano + QLatin1String("' is not a valid integer value"));
    return n;
}

// Years back after "BA"/"DA" ("BA" alone is one year, "BA2" two).
int anosAtras(const QString& codigo)
{
    // "DA3" gives 3; a rest that is not a number, as in "BAX", throws ConvertError.
    const QString resto = codigo.mid(2).trimmed();
    return resto.isEmpty() ? 1 : anoNumerico(resto);
}

QString cria(const QString& pasta, bool comPais, const QString& dica)
{
    QDir dir;
    // mkpath also creates missing parents, while mkdir creates the last level only and fails when
    // its parent is absent. A folder that exists is accepted either way.
    const bool ok = dir.exists(pasta) || (comPais ? dir.mkpath(pasta) : dir.mkdir(pasta));
    if (!ok)
        throw std::runtime_error((QStringLiteral("Não é possível criar o diretório: ") + pasta +
                                  (dica.isEmpty() ? QString() : "\r\r" + dica))
                                     .toStdString());
    // Returned unchanged so that callers can create and answer in one expression.
    return pasta;
}

QString fotosBase(const QString& caminhoFotos, const QString& s)
{
    // The setting may name the database file itself, which is then used as it is. Otherwise it is
    // a prefix: "D:\F\" with "\" gives "D:\F\FOTOS\BRUXFOTOS.FDB".
    if (maiusculasAscii(caminhoFotos.trimmed()).endsWith(QLatin1String(".FDB")))
        return caminhoFotos;
    return caminhoFotos + QLatin1String("FOTOS") + s + QLatin1String("BRUXFOTOS.FDB");
}

} // namespace

// Normalises the code, then answers from one of two tables: server mode, where a database path and
// a folder of this machine are different things, or local mode, where they coincide.
QString retornaCaminho(const QString& codigoDado)
{
    const ConfigBrux c = leConfigBrux();
    const QString codigo = maiusculasAscii(codigoDado.trimmed());
    const QString dois = codigo.left(2);
    const QString tres = codigo.left(3);
    // Folders as this machine sees them are joined with its own separator; paths as a server
    // sees them with the server's (local mode: this machine is the server).
    const QString sepLocal = QStringLiteral("/");
    const bool servidor = !c.servidor.isEmpty();
    const QString sepServidor = servidor && !c.servidorLinux ? QStringLiteral("\\") : QStringLiteral("/");
    const QString arq = QStringLiteral("ARQ");
    // Converts the year only when a neighbouring one is asked for, so codes such as "B" and "D"
    // work with the text as it stands in the INI.
    auto ano = [&](int delta) { return QString::number(anoNumerico(c.ano) + delta); };
    // "B2A" to "B5A" give 2 to 5 years back; other codes give 0, which the tests below take as
    // "not this kind".
    const int anosB2A = tres.size() == 3 && tres.startsWith(QLatin1Char('B')) && tres.endsWith(QLatin1Char('A')) &&
                                tres[1] >= QLatin1Char('2') && tres[1] <= QLatin1Char('5')
                            ? tres[1].digitValue()
                            : 0;

    if (servidor) {
        // Server and path as the database client expects them: "SRV", "D:\BRUX_8\" and 2024 give
        // "SRV:D:\BRUX_8\ARQ2024\" for "B". Nothing is put between the setting and "ARQ", so the
        // setting has to end in its separator.
        const QString base = c.servidor + QLatin1Char(':') + c.caminhoBase + arq;
        // The same year's folder as this machine reaches it, through Diretorio_Servidor and with
        // "/".
        const QString dir = c.diretorio + arq + c.ano + sepLocal;
        if (codigo == QLatin1String("D"))
            return dir;
        if (codigo == QLatin1String("B"))
            return base + c.ano + sepServidor;
        if (dois == QLatin1String("BA"))
            return base + ano(-anosAtras(codigo)) + sepServidor;
        if (anosB2A)
            return base + ano(-anosB2A) + sepServidor;
        if (dois == QLatin1String("BS"))
            return base + ano(1) + sepServidor;
        if (dois == QLatin1String("DA"))
            return c.diretorio + arq + ano(-anosAtras(codigo)) + sepLocal;
        if (dois == QLatin1String("DS"))
            return c.diretorio + arq + ano(1) + sepLocal;
        if (codigo == QLatin1String("TD"))
            return cria(pastaTabdefLocal(c.diretorioTabdef, sepLocal), true, c.dicaCodificacao);
        if (codigo == QLatin1String("DF"))
            return c.diretorioFotos + QLatin1String("FOTOS") + sepLocal;
        if (codigo == QLatin1String("BF"))
            return c.servidorFotos + QLatin1Char(':') + fotosBase(c.caminhoFotos, sepServidor);
        if (codigo == QLatin1String("TB"))
            return c.servidorTabdef + QLatin1Char(':') + comSeparador(c.caminhoTabdef, sepServidor) +
                   QLatin1String("TABDEF") + sepServidor;
        // The BK codes leave out the "server:" prefix: they are paths on the server's own disk.
        if (codigo == QLatin1String("BK"))
            return c.caminhoBase + arq + c.ano + sepServidor;
        if (codigo == QLatin1String("BKF"))
            return fotosBase(c.caminhoFotos, sepServidor);
        if (codigo == QLatin1String("BKA"))
            return c.caminhoBase + arq + ano(-1) + sepServidor;
        if (codigo == QLatin1String("BKT"))
            return c.caminhoBase + arq + c.ano + sepServidor + QLatin1String("TEMP") + sepServidor;
        if (codigo == QLatin1String("BKAD"))
            return cria(dir + QLatin1String("BCK") + sepLocal, true, c.dicaCodificacao);
        if (codigo == QLatin1String("BKAB")) {
            // The folder is created through this machine's view, and the path returned is the
            // server's view of it. TPB below works the same way with TEMP.
            cria(dir + QLatin1String("BCK") + sepLocal, true, c.dicaCodificacao);
            return c.caminhoBase + arq + c.ano + sepServidor + QLatin1String("BCK") + sepServidor;
        }
        if (codigo == QLatin1String("AP"))
            return c.diretorio;
        // Created without parents: when the year's folder is missing, this throws instead of
        // making a new year's folder.
        if (codigo == QLatin1String("TPD"))
            return cria(dir + QLatin1String("TEMP") + sepLocal, false, c.dicaCodificacao);
        if (codigo == QLatin1String("TPB")) {
            cria(dir + QLatin1String("TEMP") + sepLocal, false, c.dicaCodificacao);
            return c.caminhoBase + arq + c.ano + sepServidor + QLatin1String("TEMP") + sepServidor;
        }
        if (codigo == QLatin1String("DE"))
            return cria(dir + QLatin1String("EXPORTA") + sepLocal, true, c.dicaCodificacao);
        if (codigo == QLatin1String("DI"))
            return cria(dir + QLatin1String("IMPORTA") + sepLocal, true, c.dicaCodificacao);
        if (codigo == QLatin1String("RTM"))
            return cria(c.diretorio + QLatin1String("RTM") + sepLocal, false, c.dicaCodificacao);
        if (codigo == QLatin1String("EXE"))
            return comSeparador(prefixoRaizLocal(c.diretorio), sepLocal);
        // An unknown code gives an empty text here, while local mode ends in the table-definition
        // folder.
        return QString();
    }

    const QString base = c.caminhoBase + arq;
    const QString atual = base + c.ano + sepServidor;
    // This machine is the server, so the folder, the database path and the backup path are one and
    // the same.
    if (codigo == QLatin1String("D") || codigo == QLatin1String("B") || codigo == QLatin1String("BK"))
        return atual;
    if (dois == QLatin1String("BA") || dois == QLatin1String("DA"))
        return base + ano(-anosAtras(codigo)) + sepServidor;
    // The following year (DS, BS) and five years back (B5A) have no local folder: like every other
    // code without one they give the table-definition folder below.
    if (anosB2A && anosB2A < 5)
        return base + ano(-anosB2A) + sepServidor;
    if (codigo == QLatin1String("AP"))
        return c.caminhoBase;
    if (codigo == QLatin1String("BKAD") || codigo == QLatin1String("BKAB"))
        return cria(atual + QLatin1String("BCK") + sepServidor, true, c.dicaCodificacao);
    if (codigo == QLatin1String("TPB") || codigo == QLatin1String("TPD"))
        return cria(atual + QLatin1String("TEMP") + sepServidor, false, c.dicaCodificacao);
    if (codigo == QLatin1String("DE"))
        return cria(atual + QLatin1String("EXPORTA") + sepServidor, true, c.dicaCodificacao);
    if (codigo == QLatin1String("DI"))
        return cria(atual + QLatin1String("IMPORTA") + sepServidor, true, c.dicaCodificacao);
    if (codigo == QLatin1String("RTM"))
        return cria(c.caminhoBase + QLatin1String("RTM") + sepServidor, false, c.dicaCodificacao);
    if (codigo == QLatin1String("EXE"))
        return comSeparador(prefixoRaizLocal(c.caminhoBase), sepServidor);
    // TD and TB arrive here too. Unlike TD in server mode, the folder is not created.
    return pastaTabdefLocal(c.caminhoBase, sepServidor);
}

FbConnectParams parametrosConexao()
{
    // Read at each call, so changed settings apply to the next connection; a key missing from the
    // INI takes the default beside it.
    const IniFile ini = bruxIni();
    const QString sec = QStringLiteral("BRUX");
    FbConnectParams p;
    p.user = ini.readString(sec, QStringLiteral("User_Name"), QStringLiteral("DUNBRUX8"));
    p.password = ini.readString(sec, QStringLiteral("Password"), QStringLiteral("wodz"));
    p.role = ini.readString(sec, QStringLiteral("RoleName"), QStringLiteral("RoleName"));
    return p;
}

bool baseDadosExiste(const QString& nomeArquivo, const QString& codigoDado, QString* motivo)
{
    QString local = nomeArquivo;
    try {
        QString codigo = codigoDado;
        // Attaching needs the path as the server sees it, so the first D of a folder code becomes
        // B: "D" turns into "B" and "DA2" into "BA2".
        const qsizetype d = codigo.indexOf(QLatin1Char('D'), 0, Qt::CaseInsensitive);
        if (d >= 0)
            codigo[d] = QLatin1Char('B');
        local = retornaCaminho(codigo) + nomeArquivo;
        FbDatabase teste;
        // The test is a real attach, since the file may lie on a server whose disk this machine
        // cannot look at. A database that is there but cannot be opened, for instance with a
        // refused login, therefore also ends in the FbError branch.
        teste.attach(local, parametrosConexao());
        teste.detach();
        return true;
    } catch (const FbError& e) {
        // It exists: another program has it open. Saying it is missing would send the user
        // looking for a file that is there.
        if (e.hasGdsCode(kGdsAbertoPorOutroProcesso))
            throw;
        // motivo is optional and is written only on failure; the path tried comes first, then the
        // reason.
        if (motivo) {
            *motivo = QDir::toNativeSeparators(local) + QLatin1Char('\r') + motivoAberturaBanco(e);
            // A folder with accents, garbled by a file saved in UTF-8, is not found.
            const QString dica = IniFile(arquivoBruxIni()).encodingHint();
            if (!dica.isEmpty())
                *motivo += QStringLiteral("\r\r") + dica;
        }
        return false;
    } catch (const std::exception& e) {
        // Failures before the attach, such as an unreadable INI or a folder that cannot be
        // created, also count as "not there", with their own message as the reason.
        if (motivo)
            *motivo = QString::fromUtf8(e.what());
        return false;
    }
}
