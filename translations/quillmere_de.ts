<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>AuthorPage</name>
    <message>
        <source>Feed Author and Contact Information</source>
        <translation>Autor des Feeds und Kontaktdaten</translation>
    </message>
    <message>
        <source>Author Name</source>
        <translation>Name des Autors</translation>
    </message>
    <message>
        <source>E-Mail Address</source>
        <translation>E-Mail-Adresse</translation>
    </message>
    <message>
        <source>- Author Name</source>
        <translation>- Name des Autors</translation>
    </message>
</context>
<context>
    <name>ButtonBand</name>
    <message>
        <source>&amp;Back</source>
        <translation>&amp;Zurück</translation>
    </message>
    <message>
        <source>Open in B&amp;rowser</source>
        <translation>Im B&amp;rowser öffnen</translation>
    </message>
    <message>
        <source>&lt; &amp;Back</source>
        <translation>&lt; &amp;Zurück</translation>
    </message>
    <message>
        <source>&amp;Next &gt;</source>
        <translation>&amp;Weiter &gt;</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>Abbre&amp;chen</translation>
    </message>
    <message>
        <source>&amp;Finish</source>
        <translation>&amp;Fertigstellen</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>Usage: quillmere [/debug]
A wizard that submits the address of a web feed to online feed directories
and search engines and tells, per directory, what happened.

  /debug        start in debug mode: the page number is shown and Cancel
                quits without asking
  -h, --help    show this text
  --version     show the version

quillmere-submit does the same work without a window.
</source>
        <translation>Aufruf: quillmere [/debug]
Ein Assistent, der die Adresse eines Web-Feeds bei Online-Feed-Verzeichnissen
und Suchmaschinen anmeldet und je Verzeichnis sagt, was geschah.

  /debug        im Debug-Modus starten: die Seitennummer wird angezeigt, und
                Abbrechen beendet ohne Rückfrage
  -h, --help    diesen Text zeigen
  --version     die Version zeigen

quillmere-submit erledigt dieselbe Arbeit ohne Fenster.
</translation>
    </message>
</context>
<context>
    <name>DescriptionPage</name>
    <message>
        <source>Feed Description and Keyword Information</source>
        <translation>Beschreibung und Stichwörter des Feeds</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Beschreibung</translation>
    </message>
    <message>
        <source>Keywords</source>
        <translation>Stichwörter</translation>
    </message>
    <message>
        <source>- Feed Description</source>
        <translation>- Beschreibung des Feeds</translation>
    </message>
</context>
<context>
    <name>DetailsPage</name>
    <message>
        <source>The wizard has attempted to automatically fill in the required information to manually submit your feed. Please confirm these details and make any changes if necessary.</source>
        <translation>Der Assistent hat versucht, die Angaben, die zum manuellen Anmelden Ihres Feeds nötig sind, selbst auszufüllen. Bitte prüfen Sie diese Angaben und ändern Sie sie, falls nötig.</translation>
    </message>
</context>
<context>
    <name>DirectoryChoicePage</name>
    <message>
        <source>Select which online directories and search engines you would like to submit your RSS feed to. Please note that some directories may list your feed instantly, while other directories may require manual approval.</source>
        <translation>Wählen Sie die Online-Verzeichnisse und Suchmaschinen, bei denen Sie Ihren RSS-Feed anmelden möchten. Bitte beachten Sie, dass manche Verzeichnisse Ihren Feed sofort aufnehmen, während andere ihn erst von Hand freigeben.</translation>
    </message>
    <message>
        <source>Manual submission directories</source>
        <translation>Verzeichnisse für die manuelle Anmeldung</translation>
    </message>
    <message>
        <source>Automatic submission directories</source>
        <translation>Verzeichnisse für die automatische Anmeldung</translation>
    </message>
</context>
<context>
    <name>DirectoryListPage</name>
    <message>
        <source>&amp;Automatic Submission Scripts</source>
        <translation>&amp;Automatische Anmeldeskripte</translation>
    </message>
    <message>
        <source>&amp;Manual Submission Scripts</source>
        <translation>&amp;Manuelle Anmeldeskripte</translation>
    </message>
    <message>
        <source>&amp;List blog submission directories</source>
        <translation>Blog-Verzeichnisse &amp;auflisten</translation>
    </message>
</context>
<context>
    <name>DownloadPage</name>
    <message>
        <source>The wizard is now downloading the RSS Feed to automatically generate the information required when manually sending your feed to online directories and search engines. Please be patient as this process may take a few moments.</source>
        <translation>Der Assistent lädt jetzt den RSS-Feed herunter, um daraus die Angaben zu gewinnen, die beim manuellen Anmelden Ihres Feeds bei Online-Verzeichnissen und Suchmaschinen nötig sind. Bitte haben Sie etwas Geduld, dies kann einen Moment dauern.</translation>
    </message>
    <message>
        <source>Download progress</source>
        <translation>Fortschritt des Herunterladens</translation>
    </message>
    <message>
        <source>Connecting to feed ..</source>
        <translation>Verbindung zum Feed wird hergestellt ..</translation>
    </message>
    <message>
        <source>The wizard will now guide you through the process of updating your listing of online directories and search engines. This process may take a few moments.</source>
        <translation>Der Assistent führt Sie jetzt durch die Aktualisierung Ihrer Liste der Online-Verzeichnisse und Suchmaschinen. Dies kann einen Moment dauern.</translation>
    </message>
    <message>
        <source>Update progress</source>
        <translation>Fortschritt der Aktualisierung</translation>
    </message>
    <message>
        <source>Connecting to the &apos;Quillmere Update&apos; server ..</source>
        <translation>Verbindung zum Server &apos;Quillmere Update&apos; wird hergestellt ..</translation>
    </message>
    <message>
        <source>Downloaded %1 of %2</source>
        <translation>%1 von %2 heruntergeladen</translation>
    </message>
</context>
<context>
    <name>FeedAddressPage</name>
    <message>
        <source>E-Mail Address:</source>
        <translation>E-Mail-Adresse:</translation>
    </message>
    <message>
        <source>RSS Feed Location:</source>
        <translation>Adresse des RSS-Feeds:</translation>
    </message>
    <message>
        <source>You must enter the location where the RSS Feed is located on the internet and an email address. The email address is used along with the RSS Feed just in case an error occurs during the transfer.</source>
        <translation>Geben Sie die Adresse ein, unter der Ihr RSS-Feed im Internet zu finden ist, und eine E-Mail-Adresse. Die E-Mail-Adresse wird mit dem RSS-Feed übermittelt, falls bei der Übertragung ein Fehler auftritt.</translation>
    </message>
    <message>
        <source>You must enter the address of the RSS feed. This information is then used to automatically fill in the online forms within online directories and search engines.</source>
        <translation>Geben Sie die Adresse des RSS-Feeds ein. Mit dieser Angabe werden die Formulare der Online-Verzeichnisse und Suchmaschinen automatisch ausgefüllt.</translation>
    </message>
</context>
<context>
    <name>FeedTitlePage</name>
    <message>
        <source>Feed Name and Location Information</source>
        <translation>Name und Adresse des Feeds</translation>
    </message>
    <message>
        <source>Feed Title</source>
        <translation>Titel des Feeds</translation>
    </message>
    <message>
        <source>Feed Location</source>
        <translation>Adresse des Feeds</translation>
    </message>
    <message>
        <source>- Feed Title</source>
        <translation>- Titel des Feeds</translation>
    </message>
    <message>
        <source>- Feed Location</source>
        <translation>- Adresse des Feeds</translation>
    </message>
</context>
<context>
    <name>FieldValidation</name>
    <message>
        <source>- E-Mail Address</source>
        <translation>- E-Mail-Adresse</translation>
    </message>
    <message>
        <source>- E-Mail Address is invalid</source>
        <translation>- E-Mail-Adresse ist ungültig</translation>
    </message>
    <message>
        <source>Feed Location</source>
        <translation>Adresse des Feeds</translation>
    </message>
    <message>
        <source>- %1</source>
        <translation>- %1</translation>
    </message>
    <message>
        <source>- %1 is invalid: %2</source>
        <translation>- %1 ist ungültig: %2</translation>
    </message>
    <message>
        <source>- %1 is invalid</source>
        <translation>- %1 ist ungültig</translation>
    </message>
    <message>
        <source>The following fields need to be filled in:</source>
        <translation>Die folgenden Felder müssen ausgefüllt werden:</translation>
    </message>
</context>
<context>
    <name>IndexNowSetupPage</name>
    <message>
        <source>IndexNow tells search engines at once which pages of your site are new. An engine takes them only from a site that serves the key below in a file at the address shown: publish that file on your site, then check it here.</source>
        <translation>IndexNow teilt Suchmaschinen sofort mit, welche Seiten Ihrer Website neu sind. Eine Suchmaschine nimmt sie nur von einer Website an, die den Schlüssel unten in einer Datei unter der angezeigten Adresse bereitstellt: Veröffentlichen Sie diese Datei auf Ihrer Website und prüfen Sie sie dann hier.</translation>
    </message>
    <message>
        <source>Feed or Site &amp;Address:</source>
        <translation>&amp;Adresse von Feed oder Website:</translation>
    </message>
    <message>
        <source>&amp;Key:</source>
        <translation>&amp;Schlüssel:</translation>
    </message>
    <message>
        <source>Key F&amp;ile:</source>
        <translation>Schlüssel&amp;datei:</translation>
    </message>
    <message>
        <source>Make a Ne&amp;w Key</source>
        <translation>&amp;Neuen Schlüssel erzeugen</translation>
    </message>
    <message>
        <source>C&amp;opy</source>
        <translation>&amp;Kopieren</translation>
    </message>
    <message>
        <source>&amp;Save key file…</source>
        <translation>Schlüsseldatei s&amp;peichern…</translation>
    </message>
    <message>
        <source>Check &amp;now</source>
        <translation>&amp;Jetzt prüfen</translation>
    </message>
    <message>
        <source>The stored key cannot be used: %1.</source>
        <translation>Der gespeicherte Schlüssel ist nicht verwendbar: %1.</translation>
    </message>
    <message>
        <source>Enter the address of your feed or site</source>
        <translation>Adresse von Feed oder Website eingeben</translation>
    </message>
</context>
<context>
    <name>MessagePage</name>
    <message>
        <source>&amp;Return to Main Menu</source>
        <translation>Zurück zum &amp;Hauptmenü</translation>
    </message>
</context>
<context>
    <name>NewScriptKindPage</name>
    <message>
        <source>You can add a new automatic or manual submission script using this part of the wizard. Be warned that it is only recommended for advanced users. The automatic submission script links to the ping RPC address, while the manual submission script links to the method statement within the html &lt;post&gt; command.</source>
        <translation>In diesem Teil des Assistenten können Sie ein neues automatisches oder manuelles Anmeldeskript hinzufügen. Dies ist nur erfahrenen Benutzern zu empfehlen. Das automatische Anmeldeskript verweist auf die RPC-Adresse für Pings, das manuelle Anmeldeskript auf die Methodenangabe im HTML-Befehl &lt;post&gt;.</translation>
    </message>
    <message>
        <source>&amp;Automatic submission script</source>
        <translation>&amp;Automatisches Anmeldeskript</translation>
    </message>
    <message>
        <source>&amp;Manual submission script</source>
        <translation>&amp;Manuelles Anmeldeskript</translation>
    </message>
</context>
<context>
    <name>NewScriptPage</name>
    <message>
        <source>Ping</source>
        <translation>Ping</translation>
    </message>
    <message>
        <source>RPC Location:</source>
        <translation>RPC-Adresse:</translation>
    </message>
    <message>
        <source>Extended ping</source>
        <translation>Erweiterter Ping</translation>
    </message>
    <message>
        <source>WebSub hub</source>
        <translation>WebSub-Hub</translation>
    </message>
    <message>
        <source>Hub Location:</source>
        <translation>Adresse des Hubs:</translation>
    </message>
    <message>
        <source>Notification address</source>
        <translation>Benachrichtigungsadresse</translation>
    </message>
    <message>
        <source>Notification Address:</source>
        <translation>Benachrichtigungsadresse:</translation>
    </message>
    <message>
        <source>Engine Location:</source>
        <translation>Adresse der Suchmaschine:</translation>
    </message>
    <message>
        <source>Please enter the name of the directory, the location of the submission script on server of the directory and any other information.</source>
        <translation>Bitte geben Sie den Namen des Verzeichnisses, die Adresse des Anmeldeskripts auf dem Server des Verzeichnisses und alle weiteren Angaben ein.</translation>
    </message>
    <message>
        <source>Directory Name:</source>
        <translation>Name des Verzeichnisses:</translation>
    </message>
    <message>
        <source>Protocol:</source>
        <translation>Protokoll:</translation>
    </message>
    <message>
        <source>POST Data:</source>
        <translation>POST-Daten:</translation>
    </message>
    <message>
        <source>Failure Text:</source>
        <translation>Fehlertext:</translation>
    </message>
    <message>
        <source>Directory Name</source>
        <translation>Name des Verzeichnisses</translation>
    </message>
    <message>
        <source>Protocol</source>
        <translation>Protokoll</translation>
    </message>
    <message>
        <source>POST Data</source>
        <translation>POST-Daten</translation>
    </message>
    <message>
        <source>Failure Text</source>
        <translation>Fehlertext</translation>
    </message>
    <message>
        <source>A text whose presence in the reply means the directory did not take the feed (optional)</source>
        <translation>Ein Text, dessen Vorkommen in der Antwort bedeutet, dass das Verzeichnis den Feed nicht angenommen hat (optional)</translation>
    </message>
    <message>
        <source>Manual Submission Script Setup</source>
        <translation>Manuelles Anmeldeskript einrichten</translation>
    </message>
    <message>
        <source>Automatic Submission Script Setup</source>
        <translation>Automatisches Anmeldeskript einrichten</translation>
    </message>
    <message>
        <source>Form Location:</source>
        <translation>Adresse des Formulars:</translation>
    </message>
    <message>
        <source>- Directory Name</source>
        <translation>- Name des Verzeichnisses</translation>
    </message>
    <message>
        <source>- %1 must hold {url}</source>
        <translation>- %1 muss {url} enthalten</translation>
    </message>
</context>
<context>
    <name>NewScriptSavedPage</name>
    <message>
        <source>The script has been added to the list of directories and search engines. The next time you submit a feed this script will be available.</source>
        <translation>Das Skript wurde der Liste der Verzeichnisse und Suchmaschinen hinzugefügt. Wenn Sie das nächste Mal einen Feed anmelden, steht dieses Skript zur Verfügung.</translation>
    </message>
    <message>
        <source>&amp;Add another directory</source>
        <translation>&amp;Weiteres Verzeichnis hinzufügen</translation>
    </message>
</context>
<context>
    <name>PageLayout</name>
    <message>
        <source>Examples:</source>
        <translation>Beispiele:</translation>
    </message>
</context>
<context>
    <name>PastResults</name>
    <message>
        <source>Unable to connect</source>
        <translation>Keine Verbindung möglich</translation>
    </message>
    <message>
        <source>Secure connection failed</source>
        <translation>Sichere Verbindung fehlgeschlagen</translation>
    </message>
    <message>
        <source>Incomplete reply</source>
        <translation>Unvollständige Antwort</translation>
    </message>
    <message>
        <source>Unable to submit</source>
        <translation>Anmeldung nicht möglich</translation>
    </message>
    <message>
        <source>Feed rejected</source>
        <translation>Feed abgelehnt</translation>
    </message>
    <message>
        <source>Not sent</source>
        <translation>Nicht gesendet</translation>
    </message>
    <message>
        <source>en</source>
        <comment>language of month names</comment>
        <translation>de</translation>
    </message>
    <message>
        <source>today</source>
        <translation>heute</translation>
    </message>
    <message>
        <source>yesterday</source>
        <translation>gestern</translation>
    </message>
    <message>
        <source>%1 days ago</source>
        <translation>vor %1 Tagen</translation>
    </message>
    <message>
        <source>Accepted %1</source>
        <translation>Angenommen (%1)</translation>
    </message>
    <message>
        <source>Failed the last %1 runs since %2</source>
        <translation>Bei den letzten %1 Läufen seit dem %2 fehlgeschlagen</translation>
    </message>
    <message>
        <source>Failed the last %1 runs since %2: %3</source>
        <translation>Bei den letzten %1 Läufen seit dem %2 fehlgeschlagen: %3</translation>
    </message>
    <message>
        <source>Failed %1</source>
        <translation>Fehlgeschlagen (%1)</translation>
    </message>
    <message>
        <source>Failed %1: %2</source>
        <translation>Fehlgeschlagen (%1): %2</translation>
    </message>
    <message>
        <source>failed its last %1 runs</source>
        <translation>bei den letzten %1 Läufen fehlgeschlagen</translation>
    </message>
    <message>
        <source>. Not ticked: tick it to try it again.</source>
        <translation>. Nicht angehakt: Haken Sie es an, um es erneut zu versuchen.</translation>
    </message>
    <message>
        <source>d MMMM</source>
        <comment>day and month of a date</comment>
        <translation>d. MMMM</translation>
    </message>
</context>
<context>
    <name>PastSubmissionsModel</name>
    <message>
        <source>Accepted</source>
        <translation>Angenommen</translation>
    </message>
    <message>
        <source>Failed</source>
        <translation>Fehlgeschlagen</translation>
    </message>
    <message>
        <source>Covered</source>
        <translation>Abgedeckt</translation>
    </message>
    <message>
        <source>Skipped</source>
        <translation>Übersprungen</translation>
    </message>
    <message>
        <source>%1 (HTTP %2)</source>
        <translation>%1 (HTTP %2)</translation>
    </message>
    <message>
        <source>Double click to see what the directory answered</source>
        <translation>Doppelklicken Sie, um die Antwort des Verzeichnisses zu sehen</translation>
    </message>
    <message>
        <source>When</source>
        <translation>Zeitpunkt</translation>
    </message>
    <message>
        <source>Feed</source>
        <translation>Feed</translation>
    </message>
    <message>
        <source>Directory</source>
        <translation>Verzeichnis</translation>
    </message>
    <message>
        <source>Result</source>
        <translation>Ergebnis</translation>
    </message>
    <message>
        <source>Reason</source>
        <translation>Grund</translation>
    </message>
</context>
<context>
    <name>PastSubmissionsPage</name>
    <message>
        <source>Your past submissions, newest first. Double click a row marked with a page to see what the directory answered. The history stays on this computer.</source>
        <translation>Ihre bisherigen Anmeldungen, die neuesten zuerst. Doppelklicken Sie auf eine mit einer Seite markierte Zeile, um die Antwort des Verzeichnisses zu sehen. Der Verlauf bleibt auf diesem Computer.</translation>
    </message>
    <message>
        <source>&amp;Feed:</source>
        <translation>&amp;Feed:</translation>
    </message>
    <message>
        <source>Past submissions</source>
        <translation>Bisherige Anmeldungen</translation>
    </message>
    <message>
        <source>&amp;Save as CSV…</source>
        <translation>Als CSV &amp;speichern…</translation>
    </message>
    <message>
        <source>C&amp;lear History</source>
        <translation>Verlauf &amp;löschen</translation>
    </message>
    <message>
        <source>All feeds</source>
        <translation>Alle Feeds</translation>
    </message>
</context>
<context>
    <name>PastSubmissionsWork</name>
    <message>
        <source>The history was cleared.</source>
        <translation>Der Verlauf wurde gelöscht.</translation>
    </message>
    <message>
        <source>CSV Files (*.csv);;All Files (*)</source>
        <translation>CSV-Dateien (*.csv);;Alle Dateien (*)</translation>
    </message>
    <message>
        <source>The history could not be saved to %1: %2.</source>
        <translation>Der Verlauf konnte nicht in %1 gespeichert werden: %2.</translation>
    </message>
    <message>
        <source>Saved to %1.</source>
        <translation>In %1 gespeichert.</translation>
    </message>
    <message>
        <source>Remove every past submission from the history? This cannot be undone.</source>
        <translation>Alle bisherigen Anmeldungen aus dem Verlauf entfernen? Dies kann nicht rückgängig gemacht werden.</translation>
    </message>
    <message>
        <source>The reply page could not be shown: %1</source>
        <translation>Die Antwortseite konnte nicht angezeigt werden: %1</translation>
    </message>
</context>
<context>
    <name>ReadyPage</name>
    <message>
        <source>The wizard is now ready to manually submit your feed to the selected online directories and search engines. Please note that this process may take a few minutes. It is recommended that you are patient throughout the submission process.</source>
        <translation>Der Assistent ist jetzt bereit, Ihren Feed manuell bei den gewählten Online-Verzeichnissen und Suchmaschinen anzumelden. Bitte beachten Sie, dass dies einige Minuten dauern kann. Haben Sie während der Anmeldung bitte etwas Geduld.</translation>
    </message>
    <message>
        <source>The wizard is now ready to automatically submit your feed to the selected online directories and search engines. Please note that this process may take a few minutes. It is recommended that you are patient throughout the submission process.</source>
        <translation>Der Assistent ist jetzt bereit, Ihren Feed automatisch bei den gewählten Online-Verzeichnissen und Suchmaschinen anzumelden. Bitte beachten Sie, dass dies einige Minuten dauern kann. Haben Sie während der Anmeldung bitte etwas Geduld.</translation>
    </message>
    <message>
        <source>Click &apos;Next&apos; to submit your RSS feed ..</source>
        <translation>Klicken Sie auf &apos;Weiter&apos;, um Ihren RSS-Feed anzumelden ..</translation>
    </message>
</context>
<context>
    <name>ReplyPageView</name>
    <message>
        <source>The reply page %1 could not be read; it may have been removed.</source>
        <translation>Die Antwortseite %1 konnte nicht gelesen werden; vielleicht wurde sie entfernt.</translation>
    </message>
</context>
<context>
    <name>ScriptRemovalPage</name>
    <message>
        <source>The wizard will guide you through the process of removing existing submission scripts from the list of online directories and search engines. Simply select which script you would like to remove and then click &apos;Next&apos;.</source>
        <translation>Der Assistent führt Sie durch das Entfernen vorhandener Anmeldeskripte aus der Liste der Online-Verzeichnisse und Suchmaschinen. Wählen Sie einfach das Skript, das Sie entfernen möchten, und klicken Sie dann auf &apos;Weiter&apos;.</translation>
    </message>
    <message>
        <source>Submission scripts to remove</source>
        <translation>Zu entfernende Anmeldeskripte</translation>
    </message>
</context>
<context>
    <name>ScriptsRemovedPage</name>
    <message>
        <source>&amp;Remove another directory</source>
        <translation>&amp;Weiteres Verzeichnis entfernen</translation>
    </message>
    <message>
        <source>%1 directories successfully removed from listing.</source>
        <comment>one directory</comment>
        <translation>%1 Verzeichnis erfolgreich aus der Liste entfernt.</translation>
    </message>
    <message>
        <source>%1 directories successfully removed from listing.</source>
        <translation>%1 Verzeichnisse erfolgreich aus der Liste entfernt.</translation>
    </message>
</context>
<context>
    <name>SubmissionFinishedPage</name>
    <message>
        <source>The wizard has submitted your feed to the selected online directories and search engines. You can submit another feed by using the &apos;Submit another feed&apos; button below or you can close this wizard by clicking the &apos;Finish&apos; button.</source>
        <translation>Der Assistent hat Ihren Feed bei den gewählten Online-Verzeichnissen und Suchmaschinen angemeldet. Mit der Schaltfläche &apos;Weiteren Feed anmelden&apos; unten können Sie einen weiteren Feed anmelden, oder Sie schließen den Assistenten mit der Schaltfläche &apos;Fertigstellen&apos;.</translation>
    </message>
    <message>
        <source>&amp;Submit another feed automatically</source>
        <translation>Weiteren Feed automatisch &amp;anmelden</translation>
    </message>
    <message>
        <source>&amp;Submit another feed manually</source>
        <translation>Weiteren Feed manuell &amp;anmelden</translation>
    </message>
</context>
<context>
    <name>SubmissionLogPage</name>
    <message>
        <source>The wizard is now submitting your RSS feed to the selected online directories and search engines. This process may take a few minutes so please be patient.</source>
        <translation>Der Assistent meldet Ihren RSS-Feed jetzt bei den gewählten Online-Verzeichnissen und Suchmaschinen an. Dies kann einige Minuten dauern, bitte haben Sie etwas Geduld.</translation>
    </message>
    <message>
        <source>Submission log</source>
        <translation>Protokoll der Anmeldung</translation>
    </message>
    <message>
        <source>&amp;Save Log</source>
        <translation>Protokoll &amp;speichern</translation>
    </message>
    <message>
        <source>&amp;Copy Log</source>
        <translation>Protokoll &amp;kopieren</translation>
    </message>
    <message>
        <source>Submit &amp;again to the directories that failed</source>
        <translation>Fehlgeschlagene Verzeichnisse &amp;erneut versuchen</translation>
    </message>
</context>
<context>
    <name>TaskMenuPage</name>
    <message>
        <source>&amp;Automatically submit your RSS feed to online directories</source>
        <translation>Ihren RSS-Feed &amp;automatisch bei Online-Verzeichnissen anmelden</translation>
    </message>
    <message>
        <source>Select this option if you would like to automatically submit your RSS feed to numerous online directories and search engines.</source>
        <translation>Wählen Sie diese Option, wenn Sie Ihren RSS-Feed automatisch bei zahlreichen Online-Verzeichnissen und Suchmaschinen anmelden möchten.</translation>
    </message>
    <message>
        <source>&amp;Manually submit your RSS feed to online directories</source>
        <translation>Ihren RSS-Feed &amp;manuell bei Online-Verzeichnissen anmelden</translation>
    </message>
    <message>
        <source>Select this option if you would like to systematically send your RSS feed to online directories and search engines that require manual submissions.</source>
        <translation>Wählen Sie diese Option, wenn Sie Ihren RSS-Feed der Reihe nach an Online-Verzeichnisse und Suchmaschinen senden möchten, die eine manuelle Anmeldung verlangen.</translation>
    </message>
    <message>
        <source>&amp;Add, remove or automatically update online directories</source>
        <translation>Online-Verzeichnisse hinzufügen, entfernen oder automatisch a&amp;ktualisieren</translation>
    </message>
    <message>
        <source>Select this option if you would like to add or remove custom directories. You can also use this feature to automatically download the latest directories.</source>
        <translation>Wählen Sie diese Option, wenn Sie eigene Verzeichnisse hinzufügen oder entfernen möchten. Hier können Sie auch die neuesten Verzeichnisse automatisch herunterladen.</translation>
    </message>
</context>
<context>
    <name>UpdateFinishedPage</name>
    <message>
        <source>The latest update has been downloaded and added to your listing of online directories and search engines. The process returned the following message:</source>
        <translation>Die neueste Aktualisierung wurde heruntergeladen und Ihrer Liste der Online-Verzeichnisse und Suchmaschinen hinzugefügt. Der Vorgang meldete Folgendes:</translation>
    </message>
</context>
<context>
    <name>UpkeepMenuPage</name>
    <message>
        <source>&amp;Add a new online directory or search engine</source>
        <translation>Neues Online-Verzeichnis oder neue Suchmaschine &amp;hinzufügen</translation>
    </message>
    <message>
        <source>Select this option to add a new online directory or search engine to the list of manual or automatic submission lists. Advanced users only.</source>
        <translation>Wählen Sie diese Option, um den Listen für die manuelle oder automatische Anmeldung ein neues Online-Verzeichnis oder eine neue Suchmaschine hinzuzufügen. Nur für erfahrene Benutzer.</translation>
    </message>
    <message>
        <source>&amp;Remove an existing online directory or search engine</source>
        <translation>Vorhandenes Online-Verzeichnis oder vorhandene Suchmaschine &amp;entfernen</translation>
    </message>
    <message>
        <source>Select this option to remove an existing online directory or search engine from the list of manual or automatic submission lists. Advanced users only.</source>
        <translation>Wählen Sie diese Option, um ein vorhandenes Online-Verzeichnis oder eine vorhandene Suchmaschine aus den Listen für die manuelle oder automatische Anmeldung zu entfernen. Nur für erfahrene Benutzer.</translation>
    </message>
    <message>
        <source>&amp;Automatically update online directories and search engines</source>
        <translation>Online-Verzeichnisse und Suchmaschinen automatisch &amp;aktualisieren</translation>
    </message>
    <message>
        <source>Select this option to automatically download the latest online directories and search engines from the Quillmere Update server.</source>
        <translation>Wählen Sie diese Option, um die neuesten Online-Verzeichnisse und Suchmaschinen automatisch vom Server Quillmere Update herunterzuladen.</translation>
    </message>
    <message>
        <source>Set up &amp;IndexNow</source>
        <translation>&amp;IndexNow einrichten</translation>
    </message>
    <message>
        <source>Select this option to make the key IndexNow search engines ask for and check that your site publishes it.</source>
        <translation>Wählen Sie diese Option, um den Schlüssel zu erzeugen, den IndexNow-Suchmaschinen verlangen, und zu prüfen, ob Ihre Website ihn veröffentlicht.</translation>
    </message>
    <message>
        <source>&amp;Show past submissions</source>
        <translation>&amp;Bisherige Anmeldungen anzeigen</translation>
    </message>
    <message>
        <source>Select this option to see when your feeds were sent, to whom, and what each directory answered.</source>
        <translation>Wählen Sie diese Option, um zu sehen, wann und an wen Ihre Feeds gesendet wurden und was jedes Verzeichnis geantwortet hat.</translation>
    </message>
</context>
<context>
    <name>WizardWindow</name>
    <message>
        <source>This wizard will guide you through the process of submitting the RSS feed for your site or blog to numerous online directories and search engines.</source>
        <translation>Dieser Assistent führt Sie Schritt für Schritt durch das Anmelden des RSS-Feeds Ihrer Website oder Ihres Blogs bei zahlreichen Online-Verzeichnissen und Suchmaschinen.</translation>
    </message>
    <message>
        <source>This will close the wizard, are you sure?</source>
        <translation>Damit wird der Assistent geschlossen. Sind Sie sicher?</translation>
    </message>
</context>
<context>
    <name>WizardWork</name>
    <message>
        <source>No key could be saved to %1: %2.</source>
        <translation>Es konnte kein Schlüssel in %1 gespeichert werden: %2.</translation>
    </message>
    <message>
        <source>A new key was made and saved. Publish its file, then check it.</source>
        <translation>Ein neuer Schlüssel wurde erzeugt und gespeichert. Veröffentlichen Sie seine Datei und prüfen Sie sie dann.</translation>
    </message>
    <message>
        <source>The new key could not be saved to %1: %2.</source>
        <translation>Der neue Schlüssel konnte nicht in %1 gespeichert werden: %2.</translation>
    </message>
    <message>
        <source>Key copied to clipboard</source>
        <translation>Schlüssel in die Zwischenablage kopiert</translation>
    </message>
    <message>
        <source>The key file could not be saved to %1: %2.</source>
        <translation>Die Schlüsseldatei konnte nicht als %1 gespeichert werden: %2.</translation>
    </message>
    <message>
        <source>Checking %1 ..</source>
        <translation>%1 wird geprüft ..</translation>
    </message>
    <message>
        <source>Right: the key file at %1 holds the key.</source>
        <translation>Richtig: Die Schlüsseldatei unter %1 enthält den Schlüssel.</translation>
    </message>
    <message>
        <source>Missing: %1 did not answer with an HTTP status.</source>
        <translation>Fehlt: %1 hat nicht mit einem HTTP-Status geantwortet.</translation>
    </message>
    <message>
        <source>Missing: %1 answered HTTP %2, a redirect to %3; serve the file at its own address.</source>
        <translation>Fehlt: %1 antwortete mit HTTP %2, einer Weiterleitung nach %3; stellen Sie die Datei unter ihrer eigenen Adresse bereit.</translation>
    </message>
    <message>
        <source>Missing: %1 answered HTTP %2.</source>
        <translation>Fehlt: %1 antwortete mit HTTP %2.</translation>
    </message>
    <message>
        <source>Wrong: the file at %1 holds something else than the key.</source>
        <translation>Falsch: Die Datei unter %1 enthält etwas anderes als den Schlüssel.</translation>
    </message>
    <message>
        <source>Could not be reached: %1 (%2).</source>
        <translation>Nicht erreichbar: %1 (%2).</translation>
    </message>
    <message>
        <source>Requesting feed ..</source>
        <translation>Feed wird angefordert ..</translation>
    </message>
    <message>
        <source>Reconnecting to feed ..</source>
        <translation>Verbindung zum Feed wird erneut hergestellt ..</translation>
    </message>
    <message>
        <source>Found the feed %1 on that page</source>
        <translation>Auf dieser Seite wurde der Feed %1 gefunden</translation>
    </message>
    <message>
        <source>Requesting latest update ..</source>
        <translation>Neueste Aktualisierung wird angefordert ..</translation>
    </message>
    <message>
        <source>Downloading the latest update from %1 server ..</source>
        <translation>Neueste Aktualisierung wird vom Server %1 heruntergeladen ..</translation>
    </message>
    <message>
        <source>The catalogue folder cannot be read (%1: %2).</source>
        <translation>Der Ordner des Katalogs kann nicht gelesen werden (%1: %2).</translation>
    </message>
    <message>
        <source>Your feed could not be read (%1): the entries that need it are not ticked.</source>
        <translation>Ihr Feed konnte nicht gelesen werden (%1): Die Einträge, die ihn brauchen, sind nicht angehakt.</translation>
    </message>
    <message>
        <source>The script could not be saved to %1: %2.

It has not been added to the list of directories and search engines.</source>
        <translation>Das Skript konnte nicht als %1 gespeichert werden: %2.

Es wurde der Liste der Verzeichnisse und Suchmaschinen nicht hinzugefügt.</translation>
    </message>
    <message>
        <source>Reading your feed ..</source>
        <translation>Ihr Feed wird gelesen ..</translation>
    </message>
    <message>
        <source>Read your feed &quot;%1&quot;</source>
        <translation>Ihr Feed „%1“ wurde gelesen</translation>
    </message>
    <message>
        <source>Your feed could not be read: %1</source>
        <translation>Ihr Feed konnte nicht gelesen werden: %1</translation>
    </message>
    <message>
        <source>needs your feed</source>
        <translation>braucht Ihren Feed</translation>
    </message>
    <message>
        <source>needs an IndexNow key: Set up IndexNow</source>
        <translation>braucht einen IndexNow-Schlüssel: IndexNow einrichten</translation>
    </message>
    <message>
        <source>Error downloading feed</source>
        <translation>Fehler beim Herunterladen des Feeds</translation>
    </message>
    <message>
        <source>An error occurred while downloading the feed</source>
        <translation>Beim Herunterladen des Feeds ist ein Fehler aufgetreten</translation>
    </message>
    <message>
        <source>Error downloading update</source>
        <translation>Fehler beim Herunterladen der Aktualisierung</translation>
    </message>
    <message>
        <source>An error occurred while downloading the latest update</source>
        <translation>Beim Herunterladen der neuesten Aktualisierung ist ein Fehler aufgetreten</translation>
    </message>
    <message>
        <source>Your details could not be saved to %1: %2.

The submission goes on, but they will not be filled in for you next time.</source>
        <translation>Ihre Angaben konnten nicht in %1 gespeichert werden: %2.

Die Anmeldung läuft weiter, aber beim nächsten Mal werden sie nicht für Sie ausgefüllt.</translation>
    </message>
    <message>
        <source>%1.

Your submissions go on, but they are not recorded in the history.</source>
        <translation>%1.

Ihre Anmeldungen laufen weiter, werden aber nicht im Verlauf festgehalten.</translation>
    </message>
    <message>
        <source>Text Files (*.txt);;All Files (*)</source>
        <translation>Textdateien (*.txt);;Alle Dateien (*)</translation>
    </message>
    <message>
        <source>The log could not be saved to %1: %2</source>
        <translation>Das Protokoll konnte nicht in %1 gespeichert werden: %2</translation>
    </message>
    <message>
        <source>Log copied to clipboard</source>
        <translation>Protokoll in die Zwischenablage kopiert</translation>
    </message>
    <message>
        <source>Saved the key file as %1. Publish it at the root of your site as %2.txt under the name %2.txt.</source>
        <translation>Die Schlüsseldatei wurde als %1 gespeichert. Veröffentlichen Sie sie im Stammverzeichnis Ihrer Website als %2.txt unter dem Namen %2.txt.</translation>
    </message>
    <message>
        <source>Saved the key file as %1. Publish it at the root of your site as %2.txt.</source>
        <translation>Die Schlüsseldatei wurde als %1 gespeichert. Veröffentlichen Sie sie im Stammverzeichnis Ihrer Website als %2.txt.</translation>
    </message>
    <message>
        <source>Saved the key file as %1. Publish it at %2 under the name %3.txt.</source>
        <translation>Die Schlüsseldatei wurde als %1 gespeichert. Veröffentlichen Sie sie unter %2 mit dem Namen %3.txt.</translation>
    </message>
    <message>
        <source>Saved the key file as %1. Publish it at %2.</source>
        <translation>Die Schlüsseldatei wurde als %1 gespeichert. Veröffentlichen Sie sie unter %2.</translation>
    </message>
</context>
</TS>
