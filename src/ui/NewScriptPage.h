#pragma once

#include "catalogue/ScriptCatalogue.h"
#include "ui/PageWidget.h"

#include <QString>

class QLabel;
class QLineEdit;

// The page where the user describes a directory of their own: its name, its
// ping address (automatic) or its form address and form data (manual).
class NewScriptPage : public PageWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(NewScriptPage)
public:
    explicit NewScriptPage(QWidget *parent);

    void setKind(ScriptKind kind);
    QString directoryName() const;
    QString location() const;
    QString postData() const;
    // The location field's label without its colon ("RPC Location").
    QString locationName() const;
    void clear();

    QVector<FieldCheck> fieldChecks() const override;

private:
    QLabel *m_heading = nullptr;
    QLabel *m_locationLabel = nullptr;
    QLabel *m_postLabel = nullptr;
    QLineEdit *m_name = nullptr;
    QLineEdit *m_location = nullptr;
    QLineEdit *m_post = nullptr;
};
