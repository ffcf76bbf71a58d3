#pragma once

#include <QString>

// One HTTP message (a request being built or a reply as it arrived) held as
// one text. Readers never fail: what they cannot find reads as "" or 0.
class clsHtml
{
public:
    QString buffer;
    QString Location; // free for callers; the class never touches it

    // The <title> of a page, stripped of quotes and stray characters at its
    // ends and of every line break and tab.
    QString Title() const;
    // The status code of a reply's first line, 0 when there is none.
    qint16 ResponseCode() const;
    // Everything before the first CRLF CRLF (all of buffer without one).
    QString ExtractHeader() const;
    // Everything after the first CRLF CRLF; bReplace drops every LF.
    QString ExtractBody(bool bReplace = false) const;
    // The trimmed value of the first header line that starts with
    // LineParameter (case ignored, ":" appended unless IgnoreFormatting) and
    // has a value.
    QString GetParameter(QString LineParameter, bool IgnoreFormatting = false) const;
    // Replaces the last matching header line (the first with bFirstEntryOnly)
    // by LineParameter + " " + NewValue, or adds it; an empty NewValue removes
    // the line. Every header line comes out trimmed and ends in CRLF.
    void SetParameter(QString LineParameter, const QString &NewValue, bool IgnoreFormatting = false,
        bool bFirstEntryOnly = false);

    // Readers of the start line as a request line.
    QString ConnectionURL() const;
    QString ConnectionAddress() const;
    QString URL() const;
    qint32 ConnectionPort() const;
    QString PostData(const QString &Parameter = {}) const;
    QString GetData(const QString &Parameter = {}) const;

    // Builds an HTTP/1.0 GET (or a POST of Post when it is not empty) for
    // Address into buffer: request line, Host line and, for a POST, the
    // Content-Length line. Other header lines are the connection's business.
    void Create(const QString &Address, const QString &Post = {});

private:
    static bool IsLayoutChar(const QString &c);
    static QString ExtractField(const QString &data, const QString &Parameter);
    QString startLine() const;
};
