#pragma once

#include <QString>
#include <QTemporaryDir>

// Points the program folder at a fresh temporary folder (with an empty
// "scripts" inside) for as long as the object lives.
class TempProgramFolder
{
public:
    TempProgramFolder();
    ~TempProgramFolder();
    QString path() const { return m_dir.path(); }
    QString scripts() const { return m_dir.path() + QStringLiteral("/scripts"); }
    // Writes name into scripts with the given bytes.
    void writeScript(const QString &name, const QByteArray &bytes) const;

private:
    QTemporaryDir m_dir;
};
