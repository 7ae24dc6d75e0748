#pragma once

#include "support/TestDatabase.h"

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QPair>
#include <QString>
#include <QtEndian>

#include <functional>

#include <unzip.h>
#include <zip.h>

// Workbook packages as a hostile or broken file would make them, for the tests of their reading.
namespace HostileWorkbook {

using Parts = QList<QPair<QByteArray, QByteArray>>; // name, contents

// The parts of a package of the code-table converter's sheet ("NOVO EMENTÁRIO 2020", the part
// `sheet`) with the shared strings given.
inline Parts converterParts(const QByteArray& sheet,
                            const QByteArray& sharedStrings = "<sst><si><t>1.1.0</t></si></sst>")
{
    return {
        {"xl/workbook.xml",
         "<workbook xmlns:r=\"urn:r\"><sheets><sheet name=\"NOVO EMENTÁRIO 2020\" r:id=\"rId1\"/></sheets>"
         "</workbook>"},
        {"xl/_rels/workbook.xml.rels",
         "<Relationships><Relationship Id=\"rId1\" Type=\"urn:x/worksheet\" Target=\"worksheets/sheet1.xml\"/>"
         "<Relationship Id=\"rId2\" Type=\"urn:x/sharedStrings\" Target=\"sharedStrings.xml\"/>"
         "</Relationships>"},
        {"xl/sharedStrings.xml", sharedStrings},
        {"xl/worksheets/sheet1.xml", sheet},
    };
}

// A package of those parts, deflated.
inline bool write(const QString& path, const Parts& parts)
{
    QFile::remove(path);
    zipFile z = zipOpen64(QFile::encodeName(path).constData(), APPEND_STATUS_CREATE);
    bool ok = z != nullptr;
    for (const auto& [name, contents] : parts) {
        zip_fileinfo info{};
        ok = ok &&
             zipOpenNewFileInZip64(z, name.constData(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED, 9, 1) ==
                 ZIP_OK &&
             zipWriteInFileInZip(z, contents.constData(), unsigned(contents.size())) == ZIP_OK &&
             zipCloseFileInZip(z) == ZIP_OK;
    }
    if (z)
        zipClose(z, nullptr);
    return ok;
}

// A package of the converter's sheet whose part `liar` (when not empty) says in the archive that it
// inflates to `declared` bytes, whatever it holds. The parts are deflated once, then copied as they
// are with the sizes the archive should state.
inline bool package(const QString& path, const QByteArray& sheet,
                    const QByteArray& sharedStrings = "<sst><si><t>1.1.0</t></si></sst>",
                    const QByteArray& liar = QByteArray(), quint64 declared = 0)
{
    QFile::remove(path);
    const QString honest = path + QStringLiteral(".honesto");
    if (!write(honest, converterParts(sheet, sharedStrings)))
        return false;

    unzFile u = unzOpen64(QFile::encodeName(honest).constData());
    zipFile z = zipOpen64(QFile::encodeName(path).constData(), APPEND_STATUS_CREATE);
    bool ok = u && z;
    for (int r = ok ? unzGoToFirstFile(u) : UNZ_END_OF_LIST_OF_FILE; ok && r == UNZ_OK; r = unzGoToNextFile(u)) {
        char name[256];
        unz_file_info64 info{};
        unzGetCurrentFileInfo64(u, &info, name, sizeof name, nullptr, 0, nullptr, 0);
        int method = 0, level = 0;
        QByteArray compressed;
        ok = unzOpenCurrentFile2(u, &method, &level, 1) == UNZ_OK;
        char buffer[65536];
        int n = 0;
        while (ok && (n = unzReadCurrentFile(u, buffer, sizeof buffer)) > 0)
            compressed.append(buffer, n);
        unzCloseCurrentFile(u);
        zip_fileinfo zi{};
        ok = ok &&
             zipOpenNewFileInZip2_64(z, name, &zi, nullptr, 0, nullptr, 0, nullptr, method, level, 1, 1) == ZIP_OK &&
             zipWriteInFileInZip(z, compressed.constData(), unsigned(compressed.size())) == ZIP_OK &&
             zipCloseFileInZipRaw64(z, !liar.isEmpty() && QByteArray(name) == liar ? declared : info.uncompressed_size,
                                    info.crc) == ZIP_OK;
    }
    if (u)
        unzClose(u);
    if (z)
        zipClose(z, nullptr);
    QFile::remove(honest);
    return ok;
}

// The converter's legacy workbook (tests/statements/fixtures/RECEITA_2020.xls) with every record of
// that type and length changed by `alter`, which gets the record's data: what a few bytes of a
// hostile file can declare. False when the fixture holds no such record.
inline bool legacy(const QString& path, quint16 type, quint16 length, const std::function<void(char*)>& alter)
{
    QFile fixture(TestDatabase::testsPath(QStringLiteral("statements/fixtures/RECEITA_2020.xls")));
    if (!fixture.open(QIODevice::ReadOnly))
        return false;
    QByteArray bytes = fixture.readAll();
    char header[4];
    qToLittleEndian<quint16>(type, header);
    qToLittleEndian<quint16>(length, header + 2);
    const QByteArray record(header, 4);
    int found = 0;
    for (qsizetype at = bytes.indexOf(record); at >= 0; at = bytes.indexOf(record, at + 4), ++found)
        alter(bytes.data() + at + 4);
    QFile f(path);
    return found > 0 && f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// The legacy workbook whose every sheet declares 65536 rows of 256 columns.
inline bool legacyDeclaringEveryCell(const QString& path)
{
    return legacy(path, 0x0200, 14, [](char* d) {
        qToLittleEndian<quint32>(65536, d + 4);
        qToLittleEndian<quint16>(256, d + 10);
    });
}

} // namespace HostileWorkbook
