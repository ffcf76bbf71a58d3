#include "ui/NewScriptPage.h"

#include "ui/FieldValidation.h"
#include "ui/PageLayout.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

NewScriptPage::NewScriptPage(QWidget *parent)
    : PageWidget(parent)
{
    QVBoxLayout *layout = PageLayout::column(this);
    PageLayout::addText(layout,
        QStringLiteral("Please enter the name of the directory, the location of the "
                       "submission script on server of the directory and any other "
                       "information."));
    m_heading = PageLayout::addHeading(layout, QString());
    m_heading->setObjectName(QStringLiteral("newScriptHeading"));
    QGridLayout *grid = PageLayout::addGrid(layout);
    grid->setColumnMinimumWidth(0, 100);

    const auto addRow = [grid](int row, const QString &name, QLabel *&label, QLineEdit *&box) {
        box = new QLineEdit;
        box->setObjectName(name);
        PageLayout::selectAllOnFocus(box);
        label = new QLabel;
        label->setObjectName(name + QStringLiteral("Label"));
        label->setBuddy(box);
        PageLayout::keepTextWhole(label);
        grid->addWidget(label, row, 0);
        grid->addWidget(box, row, 1);
    };
    QLabel *nameLabel = nullptr;
    addRow(0, QStringLiteral("directoryNameBox"), nameLabel, m_name);
    addRow(1, QStringLiteral("locationBox"), m_locationLabel, m_location);
    addRow(2, QStringLiteral("postDataBox"), m_postLabel, m_post);
    nameLabel->setText(QStringLiteral("Directory Name:"));
    m_name->setAccessibleName(QStringLiteral("Directory Name"));
    m_location->setAccessibleName(QStringLiteral("RPC Location"));
    m_post->setAccessibleName(QStringLiteral("POST Data"));
    m_postLabel->hide();
    m_post->hide();
    layout->addStretch(1);
}

void NewScriptPage::setKind(ScriptKind kind)
{
    const bool manual = kind == ScriptKind::Manual;
    if (manual) {
        m_locationLabel->setText(QStringLiteral("Form Location:"));
        m_postLabel->setText(QStringLiteral("POST Data:"));
        m_heading->setText(QStringLiteral("Manual Submission Script Setup"));
    } else {
        m_locationLabel->setText(QStringLiteral("RPC Location:"));
        m_heading->setText(QStringLiteral("Automatic Submission Script Setup"));
    }
    m_postLabel->setVisible(manual);
    m_post->setVisible(manual);
    m_location->setAccessibleName(locationName());
}

QString NewScriptPage::directoryName() const
{
    return m_name->text();
}

QString NewScriptPage::location() const
{
    return m_location->text();
}

QString NewScriptPage::postData() const
{
    return m_post->text();
}

QString NewScriptPage::locationName() const
{
    return labelName(m_locationLabel->text());
}

void NewScriptPage::clear()
{
    m_name->clear();
    m_location->clear();
    m_post->clear();
}

QVector<FieldCheck> NewScriptPage::fieldChecks() const
{
    // The form data of a manual script may stay empty.
    return { { directoryName(), QStringLiteral("- Directory Name"), {}, {} },
        webAddressCheck(location(), locationName()) };
}
