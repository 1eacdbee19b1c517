#pragma once

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>
#include <QTest>

#include <cstdio>

// Whole-file helpers for tests that compare files byte for byte.
namespace testfiles {

inline QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline void writeAll(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    QVERIFY2(f.open(QIODevice::WriteOnly | QIODevice::Truncate), qPrintable(path));
    QCOMPARE(f.write(bytes), bytes.size());
}

// The offsets of the 4-byte cells in which two files of equal length differ.
inline QList<qint64> changedCells(const QByteArray &a, const QByteArray &b)
{
    if (a.size() != b.size())
        return {-1};
    QList<qint64> cells;
    for (qint64 i = 0; i < a.size(); i += 4)
        if (a.mid(i, 4) != b.mid(i, 4))
            cells << i;
    return cells;
}

// Points a symbolic link at another target in one step, as a program that
// repoints a shared link would: a new link renamed over the old.
inline bool repointLink(const QString &link, const QString &target)
{
    const QString fresh = link + QStringLiteral(".repointed");
    return QFile::link(target, fresh) &&
           std::rename(QFile::encodeName(fresh).constData(), QFile::encodeName(link).constData()) == 0;
}

} // namespace testfiles
