/*
 * Tests a screen that lists bids in a grid, filters and sorts them, and writes one workbook per
 * bid when its "Gerar" cell is clicked. The target folder is kept in JUVYKPARAM.INI, in the folder
 * the screen is given, so tests that need a value write it before they open the screen. Each test
 * gets its own database and its own installed command backend, while dialogs are answered by a
 * recording seam. Painting is checked on grabbed images, and the unit screen opened from here is
 * driven inside a modal answer.
 */
#include "Licitacoes.h"

#include "platform/IniFile.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/WidgetComandoTela.h"
#include "statements/LicitacaoEnvioMes.h"
#include "statements/UnidadeMedida.h"
#include "statements/ui/TelaLicitacaoEnvioMes.h"
#include "statements/ui/TelaUnidadeMedida.h"
#include "support/FullDisk.h"
#include "support/ScopedSeam.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <memory>

class TestTelaLicitacaoEnvioMes : public QObject
{
    Q_OBJECT

private:
    // The backend object is declared ahead of the pointer that installs it, so it is still there
    // when the installation is released, even if cleanup did not run.
    BaseLicitacoes m_bd;
    WidgetComandoTela m_widgets;
    std::unique_ptr<ScopedSeam<ComandoTela::Backend>> m_instalado;
    // Shared by all tests of this class; the workbook exported in gerarConfereAPasta stays in it
    // until the end.
    QTemporaryDir m_pasta;

    // Opens the screen on the test's database folder and shows it, because the mouse tests need
    // cells with real positions. The caller owns the result.
    std::unique_ptr<TelaLicitacaoEnvioMes> abre()
    {
        auto tela =
            std::make_unique<TelaLicitacaoEnvioMes>(*m_bd.conexao, m_bd.base->folder().path() + QLatin1Char('/'));
        tela->resize(900, 500);
        tela->show();
        return tela;
    }

    // Clicks the middle of the "Gerar" cell in the given row. Rows count from 0 in the order
    // shown, so sorting or filtering changes which bid is hit.
    void clicaGerar(TelaLicitacaoEnvioMes& tela, int linha)
    {
        const QRect celula =
            tela.m_dbGrid1->visualRect(tela.m_dbGrid1->model()->index(linha, TelaLicitacaoEnvioMes::kColunaGerar));
        QTest::mouseClick(tela.m_dbGrid1->viewport(), Qt::LeftButton, {}, celula.center());
    }

private slots:
    void init()
    {
        m_bd.abre();
        m_instalado = std::make_unique<ScopedSeam<ComandoTela::Backend>>(m_widgets);
    }
    void cleanup()
    {
        // Undoes init in reverse: the backend goes first, then the database.
        m_instalado.reset();
        m_bd.fecha();
    }

    void listaEFiltro()
    {
        auto tela = abre();
        QCOMPARE(tela->windowTitle(), QStringLiteral("GERAR PARTICIPANTES DE LICITAÇÃO"));
        QCOMPARE(tela->m_dbGrid1->model()->rowCount(), 2);
        QCOMPARE(tela->m_dbGrid1->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Gerar"));
        QCOMPARE(tela->m_memo->toPlainText(), QStringLiteral("Manutenção de ar-condicionado"));
        // Moving the current cell to row 1 must bring that bid's text into the memo, which showed
        // row 0 until now.
        tela->m_dbGrid1->setCurrentIndex(tela->m_dbGrid1->model()->index(1, 1));
        QCOMPARE(tela->m_memo->toPlainText(), QStringLiteral("Material de expediente"));

        // Enter in a filter control searches.
        tela->m_edNumlic->setText(QStringLiteral("10"));
        QTest::keyClick(tela->m_edNumlic, Qt::Key_Return);
        QCOMPARE(tela->m_dbGrid1->model()->rowCount(), 1);
        QCOMPARE(tela->m_dbGrid1->model()->index(0, 2).data().toString(), QStringLiteral("10"));
        // The number has to go first, or the modality would be combined with it: bid 10 is not the
        // DISPENSA one, bid 13 is.
        tela->m_edNumlic->clear();
        tela->m_cbModal->setCurrentText(QStringLiteral("DISPENSA"));
        tela->m_btnPesquisar->click();
        QCOMPARE(tela->m_dbGrid1->model()->rowCount(), 1);
        QCOMPARE(tela->m_dbGrid1->model()->index(0, 2).data().toString(), QStringLiteral("13"));
        tela->m_cbModal->setCurrentIndex(0);
        // Key_Enter is the keypad key and Key_Return the main one. Both must search, even from the
        // folder edit. With the filters empty, the two bids are back.
        QTest::keyClick(tela->m_edtLocal, Qt::Key_Enter);
        QCOMPARE(tela->m_dbGrid1->model()->rowCount(), 2);

        // A title orders the list by its field.
        QHeaderView* titulos = tela->m_dbGrid1->horizontalHeader();
        // Five pixels inside the left edge of title 1 and halfway down, in the coordinates of the
        // header's viewport, which is what takes the click.
        QTest::mouseClick(titulos->viewport(), Qt::LeftButton, {},
                          QPoint(titulos->sectionViewportPosition(1) + 5, titulos->height() / 2));
        // Bid 10 stood in row 1 before the sort, as the export in gerarConfereAPasta shows, so
        // finding it in row 0 proves that the order changed.
        QCOMPARE(tela->m_dbGrid1->model()->index(0, 1).data().toString(), QStringLiteral("000010/20"));
    }

    void gerarConfereAPasta()
    {
        RecordingDialogSeam seam;
        auto tela = abre();
        // No settings file was written, so the folder edit is still empty and the first message is
        // the one about a required folder.
        clicaGerar(*tela, 1);
        tela->m_edtLocal->setText(m_pasta.filePath(QStringLiteral("falta")));
        clicaGerar(*tela, 1);
        QCOMPARE(seam.messageTexts(),
                 (QStringList{QStringLiteral("Caminho onde os arquivos serão gerados Obrigatório!"),
                              QStringLiteral("Caminho onde os arquivos serão gerados não existe!")}));
        for (const auto& m : seam.messages()) {
            QCOMPARE(m.caption, QStringLiteral("Atenção"));
            QCOMPARE(m.icon, DialogSeam::Warning);
        }
        // A click on another column writes nothing.
        seam.clear();
        // From here on the folder is valid, so the silence after clicking column 1 is due to the
        // column and not to a failed folder check.
        tela->m_edtLocal->setText(m_pasta.path() + QLatin1Char('/'));
        const QRect outra = tela->m_dbGrid1->visualRect(tela->m_dbGrid1->model()->index(1, 1));
        QTest::mouseClick(tela->m_dbGrid1->viewport(), Qt::LeftButton, {}, outra.center());
        QVERIFY(seam.messageTexts().isEmpty());

        clicaGerar(*tela, 1);
        // The file name carries the bid number: row 1 is bid 10, hence NUMLIC_10.XLS.
        QCOMPARE(seam.messageTexts(), QStringList{QStringLiteral("Arquivo NUMLIC_10.XLS exportado com sucesso!")});
        QVERIFY(QFile::exists(m_pasta.filePath(QStringLiteral("NUMLIC_10.XLS"))));
    }

    void pastaNoParametro()
    {
        RecordingDialogSeam seam;
        // Written before the screen opens, because the edit is checked for this value right after
        // opening.
        IniFile(m_bd.base->folder().filePath(QStringLiteral("JUVYKPARAM.INI")))
            .writeString(QStringLiteral("JUVYK"), QStringLiteral("CAMINHOXLS"), QStringLiteral("/anterior/"));
        auto tela = abre();
        QCOMPARE(tela->m_edtLocal->text(), QStringLiteral("/anterior/"));
        seam.answerPath(m_pasta.path());
        tela->m_pesp->click();
        QCOMPARE(seam.requests().last().caption, QStringLiteral("Selecione a Pasta onde os Arquivos Serão Gerados"));
        // The chosen path comes without a closing slash, and the screen adds one both in the edit
        // and in the file.
        QCOMPARE(tela->m_edtLocal->text(), m_pasta.path() + QLatin1Char('/'));
        // Opens the file anew on each call, so it reports what was really written and not what the
        // screen remembers.
        const auto lido = [this] {
            return IniFile(m_bd.base->folder().filePath(QStringLiteral("JUVYKPARAM.INI")))
                .readString(QStringLiteral("JUVYK"), QStringLiteral("CAMINHOXLS"));
        };
        QCOMPARE(lido(), m_pasta.path() + QLatin1Char('/'));
        // Cancelled, the folder shown is written again.
        tela->m_edtLocal->setText(QStringLiteral("/outra/"));
        tela->m_pesp->click();
        QCOMPARE(lido(), QStringLiteral("/outra/"));
    }

    // A folder the settings file cannot take (its disk full) is not kept in the edit: the workbooks
    // go to the folder the file still names.
    void pastaQueNaoSeGravaVoltaAAnterior()
    {
        FullDisk disco;
        // Not every machine can provide a disk that fills up; there the test is skipped instead of
        // failing.
        if (!disco.skipReason().isEmpty())
            QSKIP(qPrintable(disco.skipReason()));
        RecordingDialogSeam seam;
        const QString ini = disco.filePath(QStringLiteral("JUVYKPARAM.INI"));
        // The old value has to be saved while there is still room. The disk is filled only after
        // the screen has read it.
        QVERIFY(IniFile(ini).writeString(QStringLiteral("JUVYK"), QStringLiteral("CAMINHOXLS"),
                                         QStringLiteral("/anterior/")));
        TelaLicitacaoEnvioMes tela(*m_bd.conexao, disco.path() + QLatin1Char('/'));
        tela.show();
        QCOMPARE(tela.m_edtLocal->text(), QStringLiteral("/anterior/"));
        QVERIFY(disco.fill());

        seam.answerPath(m_pasta.path());
        tela.m_pesp->click();
        QCOMPARE(seam.messageTexts().size(), 1);
        // Only the start of the message is compared, which leaves the rest of its text free to
        // vary.
        QVERIFY2(seam.messageTexts().first().startsWith(QStringLiteral("Não foi possível gravar a pasta dos arquivos")),
                 qPrintable(seam.messageTexts().first()));
        QCOMPARE(tela.m_edtLocal->text(), QStringLiteral("/anterior/"));
        // The failed write must also leave the old content readable, not a file cut short.
        QCOMPARE(IniFile(ini).readString(QStringLiteral("JUVYK"), QStringLiteral("CAMINHOXLS")),
                 QStringLiteral("/anterior/"));
    }

    void colunasEPinturaDaGrade()
    {
        auto tela = abre();
        DbGrid* grade = tela->m_dbGrid1;
        QCOMPARE(grade->columns().size(), 9);
        for (const DbGridColumn& c : grade->columns()) {
            QVERIFY(c.readOnly);
            // These two fields must not appear as columns of the grid.
            QVERIFY(c.fieldName != QLatin1String("ENVIOJUV") && c.fieldName != QLatin1String("COMP"));
        }
        grade->setCurrentIndex(grade->model()->index(0, 1));
        const QImage tela1 = grade->viewport()->grab().toImage();
        // Reads one pixel at an offset from a cell's top left corner. It works on the first image,
        // so it does not follow later changes of the current row.
        const auto cor = [&](int linha, int coluna, QPoint ponto) {
            return tela1.pixelColor(grade->visualRect(grade->model()->index(linha, coluna)).topLeft() + ponto);
        };
        // The current record on orange, the second (even) on the window colour; the "Gerar" image.
        QCOMPARE(cor(0, 3, QPoint(2, 2)), QColor(0xFF, 0xB6, 0x6C));
        QCOMPARE(cor(1, 3, QPoint(2, 2)), grade->palette().color(QPalette::Base));
        QCOMPARE(cor(1, 0, QPoint(2, 2)), grade->palette().color(QPalette::Base));
        // Sixteen pixels in and three down falls on the picture, so the colour must differ from
        // the background found at (2, 2) of the same cell.
        QVERIFY(cor(1, 0, QPoint(16, 3)) != grade->palette().color(QPalette::Base));
        // With the current record moved to row 1, row 0 loses the orange and shows its own green
        // tint, which needs a second image.
        grade->setCurrentIndex(grade->model()->index(1, 1));
        const QImage tela2 = grade->viewport()->grab().toImage();
        QCOMPARE(tela2.pixelColor(grade->visualRect(grade->model()->index(0, 3)).topLeft() + QPoint(2, 2)),
                 QColor(0xEA, 0xF4, 0xEA));
    }

    void relacionamentoDasUnidades()
    {
        RecordingDialogSeam seam;
        auto tela = abre();
        bool visto = false;
        // Runs in place of the modal loop when the button is clicked. The QCOMPARE and QVERIFY
        // macros return without a value and cannot be used in a lambda that returns int, so
        // findings go into visto and are checked afterwards.
        seam.answerModal([&](QObject* janela) {
            auto* relacao = qobject_cast<TelaUnidadeMedida*>(janela);
            if (!relacao)
                return 0;
            relacao->show();
            visto = true;
            const QVector<DbGridColumn> colunas = relacao->m_dbGrid1->columns();
            // Three columns, of which only the last can be edited, with the tribunal's unit names
            // as its pick list.
            if (colunas.size() != 3 || !colunas[0].readOnly || !colunas[1].readOnly || colunas[2].readOnly ||
                colunas[2].pickList != UnidadeMedida::nomesTribunal() ||
                colunas[2].title != QStringLiteral("Descrição QULT") ||
                relacao->windowTitle() != QLatin1String(" Relacionamento das Unidades de Medidas - QULT"))
                visto = false;
            if (relacao->m_dbGrid1->model()->rowCount() != 3)
                visto = false;
            ClientDataSet& u = relacao->m_dados->cdsEntidade();
            u.locate(QStringLiteral("SIGLA"), QStringLiteral("FR"));
            u.edit();
            u.field(QStringLiteral("SIGLA_JUV")).setString(QStringLiteral("Frasco"));
            // Save, then leave: the changed record must be written by the first button, since the
            // second only closes.
            relacao->m_btnSalvar->click();
            relacao->m_btnVoltar->click();
            return relacao->result();
        });
        tela->m_btnRelacionamento->click();
        QVERIFY(visto);
        QCOMPARE(seam.messageTexts(), QStringList{QStringLiteral("Informações Salvas com Sucesso!")});
        // Read with a separate query, so the value must have reached the table and not just the
        // screen's dataset.
        QCOMPARE(m_bd.base->scalar(QStringLiteral("SELECT SIGLA_JUV FROM CADUNIMEDIDA WHERE SIGLA = 'FR'")).toString(),
                 QStringLiteral("Frasco"));
    }
};

QTEST_MAIN(TestTelaLicitacaoEnvioMes)
#include "tst_TelaLicitacaoEnvioMes.moc"
