<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>CatalogCommand</name>
    <message>
        <source>Writes the catalogue update reply body for the automatic*.xml and manual*.xml
scripts of a folder: for each script, a line feed pair, &quot;###&quot;, the file name,
&quot;,&quot;, the size in bytes, a line feed and the script text.</source>
        <translation>Schreibt den Rumpf der Antwort auf eine Katalogaktualisierung für die Skripte
automatic*.xml und manual*.xml eines Ordners: für jedes Skript zwei
Zeilenvorschübe, &quot;###&quot;, den Dateinamen, &quot;,&quot;, die Größe in Bytes, einen
Zeilenvorschub und den Skripttext.</translation>
    </message>
    <message>
        <source>The folder that holds the scripts.</source>
        <translation>Der Ordner, der die Skripte enthält.</translation>
    </message>
    <message>
        <source>Write the body to &lt;file&gt; instead of standard output.</source>
        <translation>Den Rumpf in &lt;file&gt; statt auf die Standardausgabe schreiben.</translation>
    </message>
    <message>
        <source>not a folder: %1</source>
        <translation>kein Ordner: %1</translation>
    </message>
    <message>
        <source>skipped %1 (it would not arrive unchanged)</source>
        <translation>%1 übersprungen (es käme nicht unverändert an)</translation>
    </message>
    <message>
        <source>kept %1</source>
        <translation>%1 behalten</translation>
    </message>
    <message>
        <source>cannot write %1: %2</source>
        <translation>%1 kann nicht geschrieben werden: %2</translation>
    </message>
    <message>
        <source>%1 (see --help)</source>
        <translation>%1 (siehe --help)</translation>
    </message>
    <message>
        <source>Show this text.</source>
        <translation>Zeigt diesen Text.</translation>
    </message>
    <message>
        <source>Show the version.</source>
        <translation>Zeigt die Version.</translation>
    </message>
    <message>
        <source>give exactly one scripts folder</source>
        <translation>Geben Sie genau einen Skriptordner an</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>%1 (%2) %3</source>
        <translation>%1 (%2) %3</translation>
    </message>
    <message>
        <source>no directories in the catalogue %1</source>
        <translation>keine Verzeichnisse im Katalog %1</translation>
    </message>
    <message>
        <source>the catalogue could not be downloaded from %1: %2</source>
        <translation>der Katalog konnte nicht von %1 heruntergeladen werden: %2</translation>
    </message>
    <message>
        <source>unknown option %1</source>
        <translation>unbekannte Option %1</translation>
    </message>
    <message>
        <source>%1 needs a value</source>
        <translation>%1 braucht einen Wert</translation>
    </message>
    <message>
        <source>%1 takes no value</source>
        <translation>%1 nimmt keinen Wert an</translation>
    </message>
    <message>
        <source>no command given</source>
        <translation>kein Befehl angegeben</translation>
    </message>
    <message>
        <source>unknown command &quot;%1&quot;</source>
        <translation>unbekannter Befehl „%1“</translation>
    </message>
    <message>
        <source>%1 needs the feed&apos;s address</source>
        <translation>%1 braucht die Adresse des Feeds</translation>
    </message>
    <message>
        <source>the feed&apos;s address &quot;%1&quot; is invalid: %2</source>
        <translation>die Adresse des Feeds „%1“ ist ungültig: %2</translation>
    </message>
    <message>
        <source>unexpected argument &quot;%1&quot;</source>
        <translation>unerwartetes Argument „%1“</translation>
    </message>
    <message>
        <source>%1 does not take %2</source>
        <translation>%1 nimmt %2 nicht an</translation>
    </message>
    <message>
        <source>--jobs takes a whole number from 1 to %1, not &quot;%2&quot;</source>
        <translation>--jobs nimmt eine ganze Zahl von 1 bis %1 an, nicht „%2“</translation>
    </message>
    <message>
        <source>%1 takes a whole number of seconds from 1 to %2, not &quot;%3&quot;</source>
        <translation>%1 nimmt eine ganze Zahl von Sekunden von 1 bis %2 an, nicht „%3“</translation>
    </message>
    <message>
        <source>--indexnow-key &quot;%1&quot; cannot be used: %2</source>
        <translation>--indexnow-key „%1“ kann nicht verwendet werden: %2</translation>
    </message>
    <message>
        <source>--since takes a date as YYYY-MM-DD (or YYYY-MM-DDTHH:MM), not &quot;%1&quot;</source>
        <translation>--since nimmt ein Datum als JJJJ-MM-TT (oder JJJJ-MM-TTTHH:MM) an, nicht „%1“</translation>
    </message>
    <message>
        <source>give --manual or --automatic, not both</source>
        <translation>geben Sie --manual oder --automatic an, nicht beides</translation>
    </message>
    <message>
        <source>the feed&apos;s address &quot;%1&quot; is invalid (it must look like http://host.name/path)</source>
        <translation>die Adresse des Feeds „%1“ ist ungültig (sie muss wie http://host.name/pfad aussehen)</translation>
    </message>
    <message>
        <source>--name must not be empty</source>
        <translation>--name darf nicht leer sein</translation>
    </message>
    <message>
        <source>submit needs --author NAME</source>
        <translation>submit braucht --author NAME</translation>
    </message>
    <message>
        <source>submit needs --email ADDRESS</source>
        <translation>submit braucht --email ADRESSE</translation>
    </message>
    <message>
        <source>the e-mail address &quot;%1&quot; is invalid</source>
        <translation>die E-Mail-Adresse „%1“ ist ungültig</translation>
    </message>
    <message>
        <source>--title must not be empty</source>
        <translation>--title darf nicht leer sein</translation>
    </message>
    <message>
        <source>it is a folder</source>
        <translation>es ist ein Ordner</translation>
    </message>
    <message>
        <source>cannot read the feed %1: %2</source>
        <translation>der Feed %1 kann nicht gelesen werden: %2</translation>
    </message>
    <message>
        <source>the feed %1 is written in the encoding &quot;%2&quot;, which this computer cannot read</source>
        <translation>der Feed %1 ist in der Kodierung „%2“ geschrieben, die dieser Computer nicht lesen kann</translation>
    </message>
    <message>
        <source>%1 is a web page that names no feed</source>
        <translation>%1 ist eine Webseite, die keinen Feed nennt</translation>
    </message>
    <message>
        <source>the feed named by the page at %1 is a web page too</source>
        <translation>der von der Seite unter %1 genannte Feed ist ebenfalls eine Webseite</translation>
    </message>
    <message>
        <source>Found the feed %1 on that page</source>
        <translation>Feed %1 auf dieser Seite gefunden</translation>
    </message>
    <message>
        <source>Feed:</source>
        <translation>Feed:</translation>
    </message>
    <message>
        <source>Title:</source>
        <translation>Titel:</translation>
    </message>
    <message>
        <source>Description:</source>
        <translation>Beschreibung:</translation>
    </message>
    <message>
        <source>Keywords:</source>
        <translation>Stichwörter:</translation>
    </message>
    <message>
        <source>Encoding:</source>
        <translation>Kodierung:</translation>
    </message>
    <message>
        <source>Site:</source>
        <translation>Website:</translation>
    </message>
    <message>
        <source>Self:</source>
        <translation>Eigene Adresse:</translation>
    </message>
    <message>
        <source>Hubs:</source>
        <translation>Hubs:</translation>
    </message>
    <message>
        <source>%1; this run is not recorded</source>
        <translation>%1; dieser Durchlauf wird nicht aufgezeichnet</translation>
    </message>
    <message>
        <source>Publish a file named %1.txt that holds the key at the root of your site, so that https://your.site/%1.txt answers with the key.</source>
        <translation>Veröffentlichen Sie eine Datei namens %1.txt, die den Schlüssel enthält, im Stamm Ihrer Website, sodass https://ihre.website/%1.txt mit dem Schlüssel antwortet.</translation>
    </message>
    <message>
        <source>Publish a file that holds the key at %1.</source>
        <translation>Veröffentlichen Sie unter %1 eine Datei, die den Schlüssel enthält.</translation>
    </message>
    <message>
        <source>the key could not be saved to %1: %2</source>
        <translation>der Schlüssel konnte nicht in %1 gespeichert werden: %2</translation>
    </message>
    <message>
        <source>%1 is not a file</source>
        <translation>%1 ist keine Datei</translation>
    </message>
    <message>
        <source>cannot read %1: %2</source>
        <translation>%1 kann nicht gelesen werden: %2</translation>
    </message>
    <message>
        <source>the catalogue folder cannot be read (%1: %2)</source>
        <translation>der Katalogordner kann nicht gelesen werden (%1: %2)</translation>
    </message>
    <message>
        <source>%1 accepted, %2 failed, %3 skipped</source>
        <translation>%1 angenommen, %2 fehlgeschlagen, %3 übersprungen</translation>
    </message>
    <message>
        <source>%1 accepted, %2 failed</source>
        <translation>%1 angenommen, %2 fehlgeschlagen</translation>
    </message>
    <message>
        <source>%1 (WebSub hubs named by your feed: %2)</source>
        <translation>%1 (von Ihrem Feed genannte WebSub-Hubs: %2)</translation>
    </message>
    <message>
        <source>Interrupted after %1 of %2 directories: %3</source>
        <translation>Abgebrochen nach %1 von %2 Verzeichnissen: %3</translation>
    </message>
    <message>
        <source>%1 directories: %2</source>
        <translation>%1 Verzeichnisse: %2</translation>
    </message>
    <message>
        <source>no manual directories in the catalogue %1 (run &quot;quillmere-submit update&quot; to fetch one)</source>
        <translation>keine manuellen Verzeichnisse im Katalog %1 (holen Sie einen mit „quillmere-submit update“)</translation>
    </message>
    <message>
        <source>no automatic directories in the catalogue %1 (run &quot;quillmere-submit update&quot; to fetch one)</source>
        <translation>keine automatischen Verzeichnisse im Katalog %1 (holen Sie einen mit „quillmere-submit update“)</translation>
    </message>
    <message>
        <source>skipping %1: %2</source>
        <translation>%1 wird übersprungen: %2</translation>
    </message>
    <message>
        <source>no directory matches the --only and --skip patterns</source>
        <translation>kein Verzeichnis passt auf die Muster von --only und --skip</translation>
    </message>
    <message>
        <source>no run of %1 is recorded, so none can be retried</source>
        <translation>kein Durchlauf von %1 ist aufgezeichnet, daher kann keiner wiederholt werden</translation>
    </message>
    <message>
        <source>every directory took %1 in its last recorded run (%2): nothing to retry</source>
        <translation>jedes Verzeichnis hat %1 im letzten aufgezeichneten Durchlauf (%2) angenommen: nichts zu wiederholen</translation>
    </message>
    <message>
        <source>Retrying the %1 directory that failed on %2</source>
        <translation>Das %1 Verzeichnis, das am %2 fehlgeschlagen ist, wird erneut versucht</translation>
    </message>
    <message>
        <source>Retrying the %1 directories that failed on %2</source>
        <translation>Die %1 Verzeichnisse, die am %2 fehlgeschlagen sind, werden erneut versucht</translation>
    </message>
    <message>
        <source>the feed %1 has no title; give %2</source>
        <translation>der Feed %1 hat keinen Titel; geben Sie %2 an</translation>
    </message>
    <message>
        <source>%1; extended pings name the feed as the site</source>
        <translation>%1; erweiterte Pings nennen den Feed als Website</translation>
    </message>
    <message>
        <source>skipping %1: it needs the feed</source>
        <translation>%1 wird übersprungen: es braucht den Feed</translation>
    </message>
    <message>
        <source>your details could not be saved to %1: %2</source>
        <translation>Ihre Angaben konnten nicht in %1 gespeichert werden: %2</translation>
    </message>
    <message>
        <source>no directory left to send to without the feed</source>
        <translation>ohne den Feed bleibt kein Verzeichnis zum Senden</translation>
    </message>
    <message>
        <source>the weblog&apos;s name (default: the feed&apos;s title)</source>
        <translation>der Name des Weblogs (vorgegeben: der Titel des Feeds)</translation>
    </message>
    <message>
        <source>your name</source>
        <translation>Ihr Name</translation>
    </message>
    <message>
        <source>your e-mail address</source>
        <translation>Ihre E-Mail-Adresse</translation>
    </message>
    <message>
        <source>the feed&apos;s title (default: what the feed says)</source>
        <translation>der Titel des Feeds (vorgegeben: was der Feed sagt)</translation>
    </message>
    <message>
        <source>the feed&apos;s description (default: what the feed says)</source>
        <translation>die Beschreibung des Feeds (vorgegeben: was der Feed sagt)</translation>
    </message>
    <message>
        <source>the feed&apos;s keywords (default: what the feed says)</source>
        <translation>die Stichwörter des Feeds (vorgegeben: was der Feed sagt)</translation>
    </message>
    <message>
        <source>only directories whose name matches PATTERN (repeatable;
* any run, ? any one character, # any digit, [list])</source>
        <translation>nur Verzeichnisse, deren Name auf MUSTER passt (wiederholbar;
* beliebig viele, ? ein Zeichen, # eine Ziffer, [Liste])</translation>
    </message>
    <message>
        <source>leave out directories whose name matches PATTERN (repeatable)</source>
        <translation>Verzeichnisse auslassen, deren Name auf MUSTER passt (wiederholbar)</translation>
    </message>
    <message>
        <source>only the web-form directories</source>
        <translation>nur die Verzeichnisse mit Webformular</translation>
    </message>
    <message>
        <source>only the directories told automatically</source>
        <translation>nur die automatisch benachrichtigten Verzeichnisse</translation>
    </message>
    <message>
        <source>only the names, one a line; makes no program folder
(for shell completion)</source>
        <translation>nur die Namen, einer je Zeile; legt keinen Programmordner an
(für die Vervollständigung der Shell)</translation>
    </message>
    <message>
        <source>talk to N directories at once (1 to 64; default: the
&quot;Connections&quot; setting)</source>
        <translation>mit N Verzeichnissen zugleich sprechen (1 bis 64; vorgegeben:
die Einstellung „Connections“)</translation>
    </message>
    <message>
        <source>how long a server may stay silent (default: the
&quot;Timeout&quot; setting, 60)</source>
        <translation>wie lange ein Server schweigen darf (vorgegeben: die
Einstellung „Timeout“, 60)</translation>
    </message>
    <message>
        <source>how long one exchange may take in all (default: the
&quot;Deadline&quot; setting, 120)</source>
        <translation>wie lange ein Austausch insgesamt dauern darf (vorgegeben:
die Einstellung „Deadline“, 120)</translation>
    </message>
    <message>
        <source>the key IndexNow engines are given (default:
$QUILLMERE_INDEXNOW_KEY, else the &quot;IndexNowKey&quot; setting)</source>
        <translation>der Schlüssel für IndexNow-Suchmaschinen (vorgegeben:
$QUILLMERE_INDEXNOW_KEY, sonst die Einstellung „IndexNowKey“)</translation>
    </message>
    <message>
        <source>when the feed cannot be read, still send to the
directories that need no feed</source>
        <translation>auch wenn der Feed nicht gelesen werden kann, an die
Verzeichnisse senden, die keinen Feed brauchen</translation>
    </message>
    <message>
        <source>one JSON object a line on standard output</source>
        <translation>ein JSON-Objekt je Zeile auf der Standardausgabe</translation>
    </message>
    <message>
        <source>leave settings.dat untouched</source>
        <translation>settings.dat unverändert lassen</translation>
    </message>
    <message>
        <source>only the directories that failed in the feed&apos;s last
recorded run</source>
        <translation>nur die Verzeichnisse, die im letzten aufgezeichneten
Lauf des Feeds fehlschlugen</translation>
    </message>
    <message>
        <source>make a new key in place of the stored one</source>
        <translation>einen neuen Schlüssel anstelle des gespeicherten erzeugen</translation>
    </message>
    <message>
        <source>fetch the key file from the site and say whether it
holds the key (exit 0 only when it does)</source>
        <translation>die Schlüsseldatei von der Website holen und sagen, ob sie
den Schlüssel enthält (Status 0 nur dann)</translation>
    </message>
    <message>
        <source>only that feed&apos;s runs</source>
        <translation>nur die Läufe dieses Feeds</translation>
    </message>
    <message>
        <source>only runs from DATE (YYYY-MM-DD) on</source>
        <translation>nur Läufe ab DATUM (JJJJ-MM-TT)</translation>
    </message>
    <message>
        <source>write the reply page kept for one directory of a run
(&quot;run&quot; and &quot;position&quot; of history --json) to FILE</source>
        <translation>die aufbewahrte Antwortseite eines Verzeichnisses eines Laufs
(„run“ und „position“ aus history --json) in DATEI schreiben</translation>
    </message>
    <message>
        <source>show this text</source>
        <translation>diesen Text zeigen</translation>
    </message>
    <message>
        <source>show the version</source>
        <translation>die Version zeigen</translation>
    </message>
    <message>
        <source>tell every automatic directory, hub and search engine that the feed changed</source>
        <translation>jedem automatischen Verzeichnis, Hub und jeder Suchmaschine melden, dass sich der Feed geändert hat</translation>
    </message>
    <message>
        <source>fill in the web form of every manual directory</source>
        <translation>das Webformular jedes manuellen Verzeichnisses ausfüllen</translation>
    </message>
    <message>
        <source>print what a submission takes from FEED (an address or a local file)</source>
        <translation>ausgeben, was eine Übermittlung aus FEED (Adresse oder lokale Datei) übernimmt</translation>
    </message>
    <message>
        <source>print the directories, one &quot;kind&lt;TAB&gt;name&lt;TAB&gt;script&lt;TAB&gt;protocol&lt;TAB&gt;last result&lt;TAB&gt;its date&quot; a line</source>
        <translation>die Verzeichnisse ausgeben, je Zeile „Art&lt;TAB&gt;Name&lt;TAB&gt;Skript&lt;TAB&gt;Protokoll&lt;TAB&gt;letztes Ergebnis&lt;TAB&gt;sein Datum“</translation>
    </message>
    <message>
        <source>fetch the newest catalogue from the update server</source>
        <translation>den neuesten Katalog vom Aktualisierungsserver holen</translation>
    </message>
    <message>
        <source>print the IndexNow key (made and kept on first use) and the file the site must serve</source>
        <translation>den IndexNow-Schlüssel (beim ersten Mal erzeugt und gespeichert) und die Datei ausgeben, die die Website bereitstellen muss</translation>
    </message>
    <message>
        <source>print the recorded runs, newest first</source>
        <translation>die aufgezeichneten Läufe ausgeben, die neuesten zuerst</translation>
    </message>
    <message>
        <source>show the help of one command, or this text</source>
        <translation>die Hilfe eines Befehls zeigen, oder diesen Text</translation>
    </message>
    <message>
        <source>unknown option %1 (did you mean %2?)</source>
        <translation>unbekannte Option %1 (meinten Sie %2?)</translation>
    </message>
    <message>
        <source>unknown command &quot;%1&quot; (did you mean &apos;%2&apos;?)</source>
        <translation>unbekannter Befehl „%1“ (meinten Sie „%2“?)</translation>
    </message>
    <message>
        <source>--reply-page takes a run&apos;s number, a position from 1 and a file name, not &quot;%1&quot;</source>
        <translation>--reply-page nimmt die Nummer eines Laufs, eine Position ab 1 und einen Dateinamen an, nicht „%1“</translation>
    </message>
    <message>
        <source>give --new or --check, not both</source>
        <translation>geben Sie --new oder --check an, nicht beides</translation>
    </message>
    <message>
        <source>--check needs the feed&apos;s or site&apos;s address</source>
        <translation>--check braucht die Adresse des Feeds oder der Website</translation>
    </message>
    <message>
        <source>Exit status: 0 every directory took the feed (skipped ones aside), 1 some did not,
2 usage error, 3 nothing was sent (the feed cannot be read, no directory
chosen, a file cannot be read).
</source>
        <translation>Rückgabewert: 0 jedes Verzeichnis nahm den Feed an (übersprungene ausgenommen),
1 manche nicht, 2 Aufruffehler, 3 nichts wurde gesendet (der Feed ist nicht
lesbar, kein Verzeichnis gewählt, eine Datei ist nicht lesbar).
</translation>
    </message>
    <message>
        <source>Usage:</source>
        <translation>Aufruf:</translation>
    </message>
    <message>
        <source>Commands:</source>
        <translation>Befehle:</translation>
    </message>
    <message>
        <source>Run &apos;quillmere-submit help COMMAND&apos; (or &apos;quillmere-submit COMMAND --help&apos;)
for a command&apos;s options and an example; -v or --version shows the version.
</source>
        <translation>„quillmere-submit help BEFEHL“ (oder „quillmere-submit BEFEHL --help“) zeigt
die Optionen eines Befehls und ein Beispiel; -v oder --version zeigt die Version.
</translation>
    </message>
    <message>
        <source>Options:</source>
        <translation>Optionen:</translation>
    </message>
    <message>
        <source>Example:</source>
        <translation>Beispiel:</translation>
    </message>
    <message>
        <source>Try &apos;quillmere-submit %1 --help&apos;.</source>
        <translation>Siehe „quillmere-submit %1 --help“.</translation>
    </message>
    <message>
        <source>Try &apos;quillmere-submit --help&apos;.</source>
        <translation>Siehe „quillmere-submit --help“.</translation>
    </message>
    <message>
        <source>%1 is not a feed</source>
        <translation>%1 ist kein Feed</translation>
    </message>
    <message>
        <source>there is no history yet: %1 does not exist</source>
        <translation>es gibt noch keinen Verlauf: %1 existiert nicht</translation>
    </message>
    <message>
        <source>there is no run %1 in the history</source>
        <translation>im Verlauf gibt es keinen Lauf %1</translation>
    </message>
    <message>
        <source>run %1 has no result %2: it sent to no directory</source>
        <translation>Lauf %1 hat kein Ergebnis %2: er sendete an kein Verzeichnis</translation>
    </message>
    <message>
        <source>run %1 has no result %2: its results are 1 to %3</source>
        <translation>Lauf %1 hat kein Ergebnis %2: seine Ergebnisse sind 1 bis %3</translation>
    </message>
    <message>
        <source>result %2 of run %1 (%3) has no reply page kept with it</source>
        <translation>zu Ergebnis %2 von Lauf %1 (%3) ist keine Antwortseite aufbewahrt</translation>
    </message>
    <message>
        <source>cannot write %1: %2</source>
        <translation>%1 kann nicht geschrieben werden: %2</translation>
    </message>
    <message>
        <source>there is no usable IndexNow key to check; &quot;quillmere-submit indexnow-key&quot; makes one</source>
        <translation>es gibt keinen brauchbaren IndexNow-Schlüssel zu prüfen; „quillmere-submit indexnow-key“ erzeugt einen</translation>
    </message>
    <message>
        <source>&quot;%1&quot; names no site to check</source>
        <translation>„%1“ nennt keine Website zum Prüfen</translation>
    </message>
    <message>
        <source>made a new key; not saved: give it as --indexnow-key %1 or in %2</source>
        <translation>neuer Schlüssel erzeugt; nicht gespeichert: geben Sie ihn als --indexnow-key %1 oder in %2 an</translation>
    </message>
    <message>
        <source>replaced the key in the %1 setting in %2; publish the new key file, the old one no longer proves it</source>
        <translation>der Schlüssel in der Einstellung %1 in %2 wurde ersetzt; veröffentlichen Sie die neue Schlüsseldatei, die alte beweist ihn nicht mehr</translation>
    </message>
    <message>
        <source>made a new key and saved it as the %1 setting in %2</source>
        <translation>neuer Schlüssel erzeugt und als Einstellung %1 in %2 gespeichert</translation>
    </message>
    <message>
        <source>%1 is set, and runs use the key it holds instead</source>
        <translation>%1 ist gesetzt, und Läufe verwenden stattdessen den Schlüssel darin</translation>
    </message>
    <message>
        <source>right: %1 holds the key</source>
        <translation>richtig: %1 enthält den Schlüssel</translation>
    </message>
    <message>
        <source>missing: %1 answered %2</source>
        <translation>fehlt: %1 antwortete %2</translation>
    </message>
    <message>
        <source>wrong: %1 holds something else than the key</source>
        <translation>falsch: %1 enthält etwas anderes als den Schlüssel</translation>
    </message>
    <message>
        <source>unreachable: %1: %2</source>
        <translation>nicht erreichbar: %1: %2</translation>
    </message>
    <message>
        <source>Interrupted after %1 of %2 directory: %3</source>
        <translation>Unterbrochen nach %1 von %2 Verzeichnis: %3</translation>
    </message>
    <message>
        <source>%1 directory: %2</source>
        <translation>%1 Verzeichnis: %2</translation>
    </message>
    <message>
        <source>skipping the IndexNow directories: %1</source>
        <translation>die IndexNow-Verzeichnisse werden übersprungen: %1</translation>
    </message>
    <message>
        <source>make one with &quot;quillmere-submit indexnow-key %1&quot; and publish the file it names, or set %2</source>
        <translation>erzeugen Sie einen mit „quillmere-submit indexnow-key %1“ und veröffentlichen Sie die genannte Datei, oder setzen Sie %2</translation>
    </message>
    <message>
        <source>no IndexNow key is set up; %1</source>
        <translation>es ist kein IndexNow-Schlüssel eingerichtet; %1</translation>
    </message>
    <message>
        <source>the key in %1 cannot be used (%2)</source>
        <translation>der Schlüssel in %1 ist nicht verwendbar (%2)</translation>
    </message>
    <message>
        <source>the %1 setting in %2 cannot be used (%3); %4</source>
        <translation>die Einstellung %1 in %2 ist nicht verwendbar (%3); %4</translation>
    </message>
    <message>
        <source>%1; nothing was sent (--even-if-unreadable sends to the directories that need no feed)</source>
        <translation>%1; nichts wurde gesendet (--even-if-unreadable sendet an die Verzeichnisse, die keinen Feed brauchen)</translation>
    </message>
    <message>
        <source>%1; give --title, --description and --keywords</source>
        <translation>%1; geben Sie --title, --description und --keywords an</translation>
    </message>
    <message>
        <source>%1; give --name</source>
        <translation>%1; geben Sie --name an</translation>
    </message>
</context>
<context>
    <name>DirectoryScript</name>
    <message>
        <source>cannot run: unknown protocol &quot;%1&quot;</source>
        <translation>nicht ausführbar: unbekanntes Protokoll „%1“</translation>
    </message>
    <message>
        <source>cannot run: %1</source>
        <translation>nicht ausführbar: %1</translation>
    </message>
    <message>
        <source>cannot run: the file cannot be read (%1)</source>
        <translation>nicht ausführbar: Die Datei kann nicht gelesen werden (%1)</translation>
    </message>
    <message>
        <source>cannot run: a folder, not a script file</source>
        <translation>nicht ausführbar: ein Ordner, keine Skriptdatei</translation>
    </message>
    <message>
        <source>cannot run: not a regular file</source>
        <translation>nicht ausführbar: keine reguläre Datei</translation>
    </message>
</context>
<context>
    <name>FailureReason</name>
    <message>
        <source>connection refused</source>
        <translation>Verbindung abgelehnt</translation>
    </message>
    <message>
        <source>host not found</source>
        <translation>Rechner nicht gefunden</translation>
    </message>
    <message>
        <source>could not connect within %1 s</source>
        <translation>keine Verbindung innerhalb von %1 s</translation>
    </message>
    <message>
        <source>no answer for %1 s</source>
        <translation>keine Antwort seit %1 s</translation>
    </message>
    <message>
        <source>no complete answer within %1 s</source>
        <translation>keine vollständige Antwort innerhalb von %1 s</translation>
    </message>
    <message>
        <source>the connection was reset</source>
        <translation>die Verbindung wurde zurückgesetzt</translation>
    </message>
    <message>
        <source>the reply was cut short</source>
        <translation>die Antwort brach ab</translation>
    </message>
    <message>
        <source>the reply was too large</source>
        <translation>die Antwort war zu groß</translation>
    </message>
    <message>
        <source>could not connect</source>
        <translation>keine Verbindung möglich</translation>
    </message>
    <message>
        <source>the reply had no status line</source>
        <translation>die Antwort hatte keine Statuszeile</translation>
    </message>
    <message>
        <source>the server answered %1</source>
        <translation>der Server antwortete %1</translation>
    </message>
</context>
<context>
    <name>FeedDownload</name>
    <message>
        <source>The feed is written in the encoding &quot;%1&quot;, which this computer cannot read</source>
        <translation>Der Feed ist in der Kodierung „%1“ geschrieben, die dieser Computer nicht lesen kann</translation>
    </message>
    <message>
        <source>The feed named by the page at %1 is a web page too</source>
        <translation>Der von der Seite unter %1 genannte Feed ist ebenfalls eine Webseite</translation>
    </message>
    <message>
        <source>%1 is a web page that names no feed</source>
        <translation>%1 ist eine Webseite, die keinen Feed nennt</translation>
    </message>
    <message>
        <source>no feed came from %1</source>
        <translation>von %1 kam kein Feed</translation>
    </message>
    <message>
        <source>%1 is not a feed</source>
        <translation>%1 ist kein Feed</translation>
    </message>
    <message>
        <source>more than %1 redirects</source>
        <translation>mehr als %1 Weiterleitungen</translation>
    </message>
</context>
<context>
    <name>HistoryStore</name>
    <message>
        <source>The history in %1 could not be opened: %2</source>
        <translation>Der Verlauf in %1 konnte nicht geöffnet werden: %2</translation>
    </message>
    <message>
        <source>The history in %1 could not be read: %2</source>
        <translation>Der Verlauf in %1 konnte nicht gelesen werden: %2</translation>
    </message>
    <message>
        <source>The history in %1 could not be written: %2</source>
        <translation>Der Verlauf in %1 konnte nicht geschrieben werden: %2</translation>
    </message>
    <message>
        <source>The history in %1 could not be used: %2</source>
        <translation>Der Verlauf in %1 konnte nicht verwendet werden: %2</translation>
    </message>
    <message>
        <source>it was made by a newer version of Quillmere (history version %1)</source>
        <translation>er wurde von einer neueren Version von Quillmere angelegt (Verlaufsversion %1)</translation>
    </message>
    <message>
        <source>Qt&apos;s SQLite driver is not installed (Debian: libqt6sql6-sqlite)</source>
        <translation>Der SQLite-Treiber von Qt ist nicht installiert (Debian: libqt6sql6-sqlite)</translation>
    </message>
    <message>
        <source>the file is damaged and could not be moved aside</source>
        <translation>die Datei ist beschädigt und konnte nicht beiseitegelegt werden</translation>
    </message>
    <message>
        <source>The history file was damaged. It was moved to %1 and a new history started.</source>
        <translation>Die Verlaufsdatei war beschädigt. Sie wurde nach %1 verschoben und ein neuer Verlauf begonnen.</translation>
    </message>
    <message>
        <source>it is not open</source>
        <translation>er ist nicht geöffnet</translation>
    </message>
</context>
<context>
    <name>HttpClient</name>
    <message>
        <source>Secure connection failed (%1)</source>
        <translation>Sichere Verbindung fehlgeschlagen (%1)</translation>
    </message>
    <message>
        <source>certificate expired</source>
        <translation>Zertifikat abgelaufen</translation>
    </message>
    <message>
        <source>certificate not yet valid</source>
        <translation>Zertifikat noch nicht gültig</translation>
    </message>
    <message>
        <source>certificate revoked</source>
        <translation>Zertifikat widerrufen</translation>
    </message>
    <message>
        <source>certificate is for another host</source>
        <translation>Zertifikat gilt für einen anderen Host</translation>
    </message>
    <message>
        <source>no certificate</source>
        <translation>kein Zertifikat</translation>
    </message>
    <message>
        <source>certificate not trusted</source>
        <translation>Zertifikat nicht vertrauenswürdig</translation>
    </message>
    <message>
        <source>certificate not accepted</source>
        <translation>Zertifikat nicht akzeptiert</translation>
    </message>
    <message>
        <source>No data received in time</source>
        <translation>Keine Daten rechtzeitig empfangen</translation>
    </message>
    <message>
        <source>Reply not complete in time</source>
        <translation>Antwort nicht rechtzeitig vollständig</translation>
    </message>
    <message>
        <source>Invalid address</source>
        <translation>Ungültige Adresse</translation>
    </message>
    <message>
        <source>Host not found</source>
        <translation>Host nicht gefunden</translation>
    </message>
    <message>
        <source>Invalid port</source>
        <translation>Ungültiger Port</translation>
    </message>
    <message>
        <source>TLS not available</source>
        <translation>TLS nicht verfügbar</translation>
    </message>
    <message>
        <source>Reply too large</source>
        <translation>Antwort zu groß</translation>
    </message>
    <message>
        <source>connection closed during handshake</source>
        <translation>Verbindung während des Handshakes geschlossen</translation>
    </message>
    <message>
        <source>Connection reset by peer</source>
        <translation>Verbindung von der Gegenseite zurückgesetzt</translation>
    </message>
    <message>
        <source>incomplete reply</source>
        <translation>unvollständige Antwort</translation>
    </message>
    <message>
        <source>handshake failed</source>
        <translation>Handshake fehlgeschlagen</translation>
    </message>
    <message>
        <source>handshake timed out</source>
        <translation>Zeitüberschreitung beim Handshake</translation>
    </message>
    <message>
        <source>Connection timed out</source>
        <translation>Zeitüberschreitung der Verbindung</translation>
    </message>
</context>
<context>
    <name>IndexNowKey</name>
    <message>
        <source>no IndexNow key is set</source>
        <translation>kein IndexNow-Schlüssel festgelegt</translation>
    </message>
    <message>
        <source>an IndexNow key is %1 to %2 characters long, not %3</source>
        <translation>ein IndexNow-Schlüssel ist %1 bis %2 Zeichen lang, nicht %3</translation>
    </message>
    <message>
        <source>an IndexNow key holds only a-z, A-Z, 0-9 and &quot;-&quot;</source>
        <translation>ein IndexNow-Schlüssel enthält nur a-z, A-Z, 0-9 und „-“</translation>
    </message>
</context>
<context>
    <name>SubmissionLog</name>
    <message>
        <source>Submitting feed to %1: sent weblogUpdates.extendedPing</source>
        <translation>Feed wird an %1 übermittelt: weblogUpdates.extendedPing gesendet</translation>
    </message>
    <message>
        <source>Submitting feed to %1: extendedPing not taken, sending weblogUpdates.ping ..</source>
        <translation>Feed wird an %1 übermittelt: extendedPing nicht angenommen, weblogUpdates.ping wird gesendet ..</translation>
    </message>
    <message>
        <source>%1 (&quot;Set up IndexNow&quot; or quillmere-submit indexnow-key makes one)</source>
        <translation>%1 („IndexNow einrichten“ oder quillmere-submit indexnow-key erzeugt einen)</translation>
    </message>
    <message>
        <source>Submitting feed to %1: Unable to fetch the key file %2</source>
        <translation>Feed wird an %1 übermittelt: Die Schlüsseldatei %2 konnte nicht abgerufen werden</translation>
    </message>
    <message>
        <source>Submitting feed to %1: Key file not found at %2</source>
        <translation>Feed wird an %1 übermittelt: Keine Schlüsseldatei unter %2 gefunden</translation>
    </message>
    <message>
        <source>Submitting feed to %1: Key file at %2 does not hold the key</source>
        <translation>Feed wird an %1 übermittelt: Die Schlüsseldatei unter %2 enthält den Schlüssel nicht</translation>
    </message>
    <message>
        <source>No response given</source>
        <translation>Keine Antwort erhalten</translation>
    </message>
    <message>
        <source>Submitting feed to %1: Invalid Directory</source>
        <translation>Feed wird an %1 übermittelt: Ungültiges Verzeichnis</translation>
    </message>
    <message>
        <source>Submitting feed to %1: Unable to submit</source>
        <translation>Feed wird an %1 übermittelt: Übermittlung nicht möglich</translation>
    </message>
    <message>
        <source>Submitting feed to %1: Key not valid</source>
        <translation>Feed wird an %1 übermittelt: Schlüssel ungültig</translation>
    </message>
    <message>
        <source>Submitting feed to %1: Addresses not on the key&apos;s host</source>
        <translation>Feed wird an %1 übermittelt: Adressen liegen nicht auf dem Host des Schlüssels</translation>
    </message>
    <message>
        <source>Submitting feed to %1: Too many requests</source>
        <translation>Feed wird an %1 übermittelt: Zu viele Anfragen</translation>
    </message>
    <message>
        <source>Submitting feed to %1: Feed already listed</source>
        <translation>Feed wird an %1 übermittelt: Feed bereits eingetragen</translation>
    </message>
    <message>
        <source>The reply page could not be saved to %1: %2</source>
        <translation>Die Antwortseite konnte nicht in %1 gespeichert werden: %2</translation>
    </message>
    <message>
        <source>Process completed successfully</source>
        <translation>Vorgang erfolgreich abgeschlossen</translation>
    </message>
    <message>
        <source>Process completed: your feed was sent to no directory</source>
        <translation>Vorgang abgeschlossen: Ihr Feed wurde an kein Verzeichnis gesendet</translation>
    </message>
    <message>
        <source>Process completed: %1 of %2 directory took your feed</source>
        <translation>Vorgang abgeschlossen: %1 von %2 Verzeichnis hat Ihren Feed angenommen</translation>
    </message>
    <message>
        <source>Process completed: %1 of %2 directories took your feed</source>
        <translation>Vorgang abgeschlossen: %1 von %2 Verzeichnissen haben Ihren Feed angenommen</translation>
    </message>
    <message>
        <source>Submitting feed to %1 ..</source>
        <translation>Feed wird an %1 übermittelt ..</translation>
    </message>
    <message>
        <source>Submitting feed to %1: %2</source>
        <translation>Feed wird an %1 übermittelt: %2</translation>
    </message>
    <message>
        <source>Submitting feed to %1: Unable to read script</source>
        <translation>Feed wird an %1 übermittelt: Skript kann nicht gelesen werden</translation>
    </message>
    <message>
        <source>Submitting feed to %1: not named by your feed</source>
        <translation>Feed wird an %1 übermittelt: nicht von Ihrem Feed genannt</translation>
    </message>
    <message>
        <source>Double click here for more information</source>
        <translation>Doppelklicken Sie hier für weitere Informationen</translation>
    </message>
    <message>
        <source>Submitting feed to %1: Unable to connect</source>
        <translation>Feed wird an %1 übermittelt: Keine Verbindung möglich</translation>
    </message>
    <message>
        <source>Submitting feed to %1: the pages sent could not be noted in %2: %3</source>
        <translation>Feed wird an %1 übermittelt: Die gesendeten Seiten konnten nicht in %2 vermerkt werden: %3</translation>
    </message>
    <message>
        <source>not named by your feed</source>
        <translation>von Ihrem Feed nicht genannt</translation>
    </message>
</context>
<context>
    <name>UpdateFile</name>
    <message>
        <source>and %1 more</source>
        <translation>und %1 weitere</translation>
    </message>
    <message>
        <source>The update arrived incomplete, so no scripts were changed. Please try again.</source>
        <translation>Die Aktualisierung kam unvollständig an, daher wurden keine Skripte geändert. Bitte versuchen Sie es erneut.</translation>
    </message>
    <message>
        <source>%1 script could not be saved in %2: %3.</source>
        <translation>%1 Skript konnte nicht in %2 gespeichert werden: %3.</translation>
    </message>
    <message>
        <source>%1 scripts could not be saved in %2: %3.</source>
        <translation>%1 Skripte konnten nicht in %2 gespeichert werden: %3.</translation>
    </message>
    <message>
        <source>%1 script arrived shorter than announced and was skipped: %2.</source>
        <translation>%1 Skript kam kürzer als angekündigt an und wurde übersprungen: %2.</translation>
    </message>
    <message>
        <source>%1 scripts arrived shorter than announced and were skipped: %2.</source>
        <translation>%1 Skripte kamen kürzer als angekündigt an und wurden übersprungen: %2.</translation>
    </message>
    <message>
        <source>%1 file was skipped, its name is not a script name: %2.</source>
        <translation>%1 Datei wurde übersprungen, ihr Name ist kein Skriptname: %2.</translation>
    </message>
    <message>
        <source>%1 files were skipped, their names are not script names: %2.</source>
        <translation>%1 Dateien wurden übersprungen, ihre Namen sind keine Skriptnamen: %2.</translation>
    </message>
    <message>
        <source>%1 script was left out: an update holds at most %2 scripts.</source>
        <translation>%1 Skript wurde ausgelassen: Eine Aktualisierung enthält höchstens %2 Skripte.</translation>
    </message>
    <message>
        <source>%1 scripts were left out: an update holds at most %2 scripts.</source>
        <translation>%1 Skripte wurden ausgelassen: Eine Aktualisierung enthält höchstens %2 Skripte.</translation>
    </message>
    <message>
        <source>%1 new submission directories and search engines have been added.</source>
        <translation>%1 neue Verzeichnisse und Suchmaschinen wurden hinzugefügt.</translation>
    </message>
    <message>
        <source>You have the latest updates.</source>
        <translation>Sie haben die neuesten Aktualisierungen.</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
</context>
</TS>
