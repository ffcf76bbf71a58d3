#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>

class QComboBox;
class QLineEdit;

// The page asking for the feed's address (with the recent addresses to pick
// from) and, for an automatic submission, the e-mail address.
class FeedAddressPage : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FeedAddressPage)
public:
    enum class Fields { FeedOnly, EmailAndFeed };

    FeedAddressPage(
        const QString &introduction, Fields fields, const QString &feedBoxName, QWidget *parent);

    QString feedAddress() const;
    QString email() const;
    void setEmail(const QString &email);
    // Offers the recent feeds, newest first, and shows the newest; with none
    // stored the box keeps what it holds.
    void setRecentFeeds(const QStringList &recent);

    void focusFirstField();

signals:
    // The user typed or picked another address.
    void feedAddressEdited();

private:
    QLineEdit *m_email = nullptr;
    QComboBox *m_feed = nullptr;
};
