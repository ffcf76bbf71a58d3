#include "support/TempProgramFolder.h"

#include "settings/ProgramFolder.h"

#include <QDir>
#include <QFile>

TempProgramFolder::TempProgramFolder()
{
    QDir(m_dir.path()).mkpath(QStringLiteral("scripts"));
    ProgramFolder::setOverride(m_dir.path());
}

TempProgramFolder::~TempProgramFolder()
{
    ProgramFolder::setOverride(QString());
}

void TempProgramFolder::writeScript(const QString &name, const QByteArray &bytes) const
{
    QFile file(scripts() + QLatin1Char('/') + name);
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
}
