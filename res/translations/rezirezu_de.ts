<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>AreaNotices</name>
    <message>
        <source>    Please make sure that table area is correct before you edit the table structures. Once you adjust the table area again, the rows and columns you add will be removed.</source>
        <translation>    Bitte vergewissern Sie sich, dass der Tabellenbereich korrekt ist, bevor Sie die Tabellenstruktur bearbeiten. Sobald Sie den Tabellenbereich erneut anpassen, werden die hinzugefügten Zeilen und Spalten entfernt.</translation>
    </message>
    <message>
        <source>Notice</source>
        <translation>Hinweis</translation>
    </message>
    <message>
        <source>Do not show this again.</source>
        <translation>Diesen Hinweis nicht mehr anzeigen.</translation>
    </message>
    <message>
        <source>Template Files</source>
        <translation>Vorlagendateien</translation>
    </message>
    <message>
        <source>    When you choose ‘Detect tables based on data structures’, manually mark table area will not affect output results. Please mark or add table area when you select ‘Detect tables based on table borders’.
    Would you select &apos;Detect tables based on table borders now?&apos;</source>
        <translation>    Wenn Sie „Tabellen anhand der Datenstruktur erkennen“ wählen, wirken sich von Hand markierte Tabellenbereiche nicht auf das Ergebnis aus. Markieren oder ergänzen Sie Tabellenbereiche, wenn Sie „Tabellen anhand der Tabellenrahmen erkennen“ gewählt haben.
    Möchten Sie jetzt „Tabellen anhand der Tabellenrahmen erkennen“ wählen?</translation>
    </message>
</context>
<context>
    <name>CDocItem</name>
    <message>
        <source>Unknown</source>
        <translation>Unbekannt</translation>
    </message>
    <message>
        <source>Waiting...</source>
        <translation>Warten...</translation>
    </message>
    <message>
        <source>Skipped</source>
        <translation>Übersprungen</translation>
    </message>
    <message>
        <source>Converting...</source>
        <translation>Konvertierung...</translation>
    </message>
    <message>
        <source>Failed</source>
        <translation>Fehlgeschlagen</translation>
    </message>
    <message>
        <source>All Pages</source>
        <translation>Alle Seiten</translation>
    </message>
    <message>
        <source>Stopping...</source>
        <translation>Wird angehalten...</translation>
    </message>
</context>
<context>
    <name>CPageViewCache</name>
    <message>
        <source>This page cannot be shown: it is too large to draw at this zoom, or damaged.</source>
        <translation>Diese Seite kann nicht angezeigt werden: Sie ist zu groß, um in dieser Vergrößerung gezeichnet zu werden, oder beschädigt.</translation>
    </message>
</context>
<context>
    <name>CUpdateDownloadDlg</name>
    <message>
        <source>Total Progress: %1%</source>
        <translation>Gesamtfortschritt: %1%</translation>
    </message>
    <message>
        <source>%1 Kb / S</source>
        <translation>%1 Kb / S</translation>
    </message>
    <message>
        <source>Unknown, (%1 Kb / %2 Kb)</source>
        <translation>Unbekannt, (%1 Kb / %2 Kb)</translation>
    </message>
    <message>
        <source>%1 minutes %2 seconds</source>
        <translation>%1 Minuten %2 Sekunden</translation>
    </message>
</context>
<context>
    <name>Dialogs</name>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>DownloadOutcome</name>
    <message>
        <source>Read Error ( not support range )</source>
        <translation>Lesefehler (Fortsetzen wird nicht unterstützt)</translation>
    </message>
    <message>
        <source>Read Error</source>
        <translation>Lesefehler</translation>
    </message>
    <message>
        <source>403 error : Forbidden</source>
        <translation>Fehler 403: Zugriff verweigert</translation>
    </message>
    <message>
        <source>404 error : Not Found</source>
        <translation>Fehler 404: Nicht gefunden</translation>
    </message>
    <message>
        <source>407 error : Proxy Authentication Required</source>
        <translation>Fehler 407: Proxy-Authentifizierung erforderlich</translation>
    </message>
    <message>
        <source>Download Error, status code : %1</source>
        <translation>Download-Fehler, Statuscode: %1</translation>
    </message>
</context>
<context>
    <name>MessageBoxDialogs</name>
    <message>
        <source>PDF Files (*.pdf)</source>
        <translation>PDF-Dateien (*.pdf)</translation>
    </message>
</context>
<context>
    <name>ReasonText</name>
    <message>
        <source>The system says: %1</source>
        <translation>Das System meldet: %1</translation>
    </message>
    <message>
        <source>Details (in English): %1</source>
        <translation>Details (auf Englisch): %1</translation>
    </message>
    <message>
        <source>The PDF library could not start (out of memory?).</source>
        <translation>Die PDF-Bibliothek konnte nicht starten (zu wenig Arbeitsspeicher?).</translation>
    </message>
    <message>
        <source>The file could not be opened for reading: check that it exists and that you may read it.</source>
        <translation>Die Datei konnte nicht zum Lesen geöffnet werden: Prüfen Sie, ob sie vorhanden ist und ob Sie sie lesen dürfen.</translation>
    </message>
    <message>
        <source>The file&apos;s path could not be handed to the PDF library.</source>
        <translation>Der Pfad der Datei konnte nicht an die PDF-Bibliothek übergeben werden.</translation>
    </message>
    <message>
        <source>The PDF is protected: the password is missing or wrong.</source>
        <translation>Die PDF-Datei ist geschützt: Das Kennwort fehlt oder ist falsch.</translation>
    </message>
    <message>
        <source>The file is damaged or is not a PDF.</source>
        <translation>Die Datei ist beschädigt oder keine PDF-Datei.</translation>
    </message>
    <message>
        <source>This is not a regular file (it is a folder, a device or a pipe), so it cannot be converted.</source>
        <translation>Dies ist keine gewöhnliche Datei (sondern ein Ordner, ein Gerät oder eine Pipe) und kann daher nicht konvertiert werden.</translation>
    </message>
    <message>
        <source>No page of this file could be read; it may be damaged.</source>
        <translation>Keine Seite dieser Datei konnte gelesen werden; die Datei ist möglicherweise beschädigt.</translation>
    </message>
    <message>
        <source>No page is selected.</source>
        <translation>Es ist keine Seite ausgewählt.</translation>
    </message>
    <message>
        <source>None of the selected pages exists; pages in the file: %1.</source>
        <translation>Keine der ausgewählten Seiten ist vorhanden; Seiten in der Datei: %1.</translation>
    </message>
    <message>
        <source>Page %1 is damaged; nothing of it could be read.</source>
        <translation>Seite %1 ist beschädigt; nichts davon konnte gelesen werden.</translation>
    </message>
    <message>
        <source>No other selected page could be converted either.</source>
        <translation>Auch keine andere ausgewählte Seite konnte konvertiert werden.</translation>
    </message>
    <message>
        <source>No text was found.</source>
        <translation>Es wurde kein Text gefunden.</translation>
    </message>
    <message>
        <source>No text was found (turn on OCR for scanned pages).</source>
        <translation>Es wurde kein Text gefunden (schalten Sie für gescannte Seiten OCR ein).</translation>
    </message>
    <message>
        <source>This output format cannot be written yet.</source>
        <translation>Dieses Ausgabeformat kann noch nicht geschrieben werden.</translation>
    </message>
    <message>
        <source>The text recognition could not be started.</source>
        <translation>Die Texterkennung konnte nicht gestartet werden.</translation>
    </message>
    <message>
        <source>The output could not be written.</source>
        <translation>Die Ausgabe konnte nicht geschrieben werden.</translation>
    </message>
    <message>
        <source>No space left on the disk: %1.</source>
        <translation>Kein Speicherplatz mehr auf dem Datenträger: %1.</translation>
    </message>
    <message>
        <source>The disk is read-only: %1.</source>
        <translation>Der Datenträger ist schreibgeschützt: %1.</translation>
    </message>
    <message>
        <source>No permission to write there: %1.</source>
        <translation>Keine Berechtigung, dort zu schreiben: %1.</translation>
    </message>
    <message>
        <source>The folder does not exist: %1.</source>
        <translation>Der Ordner ist nicht vorhanden: %1.</translation>
    </message>
    <message>
        <source>The output folder is not a folder: %1.</source>
        <translation>Der Ausgabeordner ist kein Ordner: %1.</translation>
    </message>
    <message>
        <source>The output could not be written: %1.</source>
        <translation>Die Ausgabe konnte nicht geschrieben werden: %1.</translation>
    </message>
    <message>
        <source>Page %1 could not be rendered: no space left in the temporary folder %2.</source>
        <translation>Seite %1 konnte nicht gerendert werden: Kein Speicherplatz mehr im temporären Ordner %2.</translation>
    </message>
    <message>
        <source>Page %1 could not be rendered: the temporary folder %2 cannot be written.</source>
        <translation>Seite %1 konnte nicht gerendert werden: In den temporären Ordner %2 kann nicht geschrieben werden.</translation>
    </message>
    <message>
        <source>A picture of page %1 could not be written: no space left in the temporary folder %2.</source>
        <translation>Ein Bild von Seite %1 konnte nicht geschrieben werden: Kein Speicherplatz mehr im temporären Ordner %2.</translation>
    </message>
    <message>
        <source>A picture of page %1 could not be written: the temporary folder %2 cannot be written.</source>
        <translation>Ein Bild von Seite %1 konnte nicht geschrieben werden: In den temporären Ordner %2 kann nicht geschrieben werden.</translation>
    </message>
    <message>
        <source>Not enough memory to convert this file.</source>
        <translation>Nicht genügend Arbeitsspeicher, um diese Datei zu konvertieren.</translation>
    </message>
    <message>
        <source>The conversion stopped unexpectedly.</source>
        <translation>Die Konvertierung wurde unerwartet abgebrochen.</translation>
    </message>
    <message>
        <source>The library says: %1</source>
        <translation>Die Bibliothek meldet: %1</translation>
    </message>
    <message>
        <source>Page %1 does not exist; pages in the file: %2.</source>
        <translation>Seite %1 ist nicht vorhanden; Seiten in der Datei: %2.</translation>
    </message>
    <message>
        <source>Page %1 could not be read; it may be damaged.</source>
        <translation>Seite %1 konnte nicht gelesen werden; sie ist möglicherweise beschädigt.</translation>
    </message>
    <message>
        <source>Page %1 is too large to render at any Image Option setting.</source>
        <translation>Seite %1 ist für jede Einstellung in den Bildoptionen zu groß zum Rendern.</translation>
    </message>
    <message>
        <source>Page %1 is too large to render at this resolution; the largest Image Option setting that works for it is %2 % (%3 dpi).</source>
        <translation>Seite %1 ist zu groß, um in dieser Auflösung gerendert zu werden; die größte Einstellung in den Bildoptionen, die für sie funktioniert, ist %2 % (%3 dpi).</translation>
    </message>
    <message>
        <source>Page %1 is damaged; it is blank in the output.</source>
        <translation>Seite %1 ist beschädigt; sie ist in der Ausgabe leer.</translation>
    </message>
    <message>
        <source>Page %1 is damaged; it is shown in part in the output.</source>
        <translation>Seite %1 ist beschädigt; sie ist in der Ausgabe nur teilweise enthalten.</translation>
    </message>
    <message>
        <source>Page %1 could not be rendered for recognition; it is blank in the output.</source>
        <translation>Seite %1 konnte für die Texterkennung nicht gerendert werden; sie ist in der Ausgabe leer.</translation>
    </message>
    <message>
        <source>Page %1: %2</source>
        <translation>Seite %1: %2</translation>
    </message>
    <message>
        <source>Pages left out:</source>
        <translation>Ausgelassene Seiten:</translation>
    </message>
    <message>
        <source>Pages blank or incomplete in the output:</source>
        <translation>In der Ausgabe leere oder unvollständige Seiten:</translation>
    </message>
    <message>
        <source>Skipped: the file is protected and no password was entered (click the lock icon to enter it).</source>
        <translation>Übersprungen: Die Datei ist geschützt, und es wurde kein Kennwort eingegeben (klicken Sie auf das Schlosssymbol, um es einzugeben).</translation>
    </message>
    <message>
        <source>The disk does not accept this file name (a character in it or its length): %1. Choose another output folder or rename the PDF.</source>
        <translation>Der Datenträger akzeptiert diesen Dateinamen nicht (ein Zeichen darin oder seine Länge): %1. Wählen Sie einen anderen Ausgabeordner, oder benennen Sie die PDF-Datei um.</translation>
    </message>
    <message>
        <source>Page %1 could not be drawn: not enough memory. Choose a lower Image Option setting or close other programs.</source>
        <translation>Seite %1 konnte nicht gezeichnet werden: nicht genügend Arbeitsspeicher. Wählen Sie eine niedrigere Einstellung in den Bildoptionen, oder schließen Sie andere Programme.</translation>
    </message>
    <message>
        <source>Every name for the output is taken in the folder %1.</source>
        <translation>Im Ordner %1 ist jeder Name für die Ausgabe bereits vergeben.</translation>
    </message>
</context>
<context>
    <name>rezirezu::app::CAboutDlg</name>
    <message>
        <source>About %1</source>
        <translation>Über %1</translation>
    </message>
    <message>
        <source>Version %1</source>
        <translation>Version %1</translation>
    </message>
</context>
<context>
    <name>rezirezu::app::CConversionProblemsDlg</name>
    <message>
        <source>Conversion finished</source>
        <translation>Konvertierung abgeschlossen</translation>
    </message>
    <message>
        <source>These files were not converted, or not completely:</source>
        <translation>Diese Dateien wurden nicht oder nicht vollständig konvertiert:</translation>
    </message>
</context>
<context>
    <name>rezirezu::app::CConvertFinishedDlg</name>
    <message>
        <source>Conversion finished</source>
        <translation>Konvertierung abgeschlossen</translation>
    </message>
    <message>
        <source>Notice:</source>
        <translation>Hinweis:</translation>
    </message>
    <message>
        <source>Following files probably contain scanned or image only pages, which don&apos;t have any font and text information. In this case, you may get blank pages.</source>
        <translation>Die folgenden Dateien enthalten wahrscheinlich gescannte oder reine Bildseiten ohne Schrift- und Textinformationen. In diesem Fall erhalten Sie möglicherweise leere Seiten.</translation>
    </message>
    <message>
        <source>Please activate OCR in &apos;OCR Option&apos; and try again.</source>
        <translation>Bitte aktivieren Sie OCR unter „OCR-Optionen“ und versuchen Sie es erneut.</translation>
    </message>
    <message>
        <source>Learn More</source>
        <translation>Mehr erfahren</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>rezirezu::app::CDlgDetectTable</name>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Canceling...</source>
        <translation>Abbrechen...</translation>
    </message>
    <message>
        <source>Detecting page %1 of %2</source>
        <translation>Seite %1 von %2 wird erkannt</translation>
    </message>
    <message>
        <source>Analyzing page %1 of %2</source>
        <translation>Seite %1 von %2 wird analysiert</translation>
    </message>
</context>
<context>
    <name>rezirezu::app::CDownloadDlg</name>
    <message>
        <source>Online Update</source>
        <translation>Online-Aktualisierung</translation>
    </message>
    <message>
        <source>New release found!</source>
        <translation>Neue Version gefunden!</translation>
    </message>
    <message>
        <source>What’s new:</source>
        <translation>Neuerungen:</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>Aktualisieren</translation>
    </message>
    <message>
        <source>Skip this version</source>
        <translation>Diese Version überspringen</translation>
    </message>
    <message>
        <source>Remind me later</source>
        <translation>Später erinnern</translation>
    </message>
    <message>
        <source>Checking for the latest version...</source>
        <translation>Suche nach der neuesten Version...</translation>
    </message>
    <message>
        <source>Failed, online upgrade requires Internet access,</source>
        <translation>Fehlgeschlagen, die Online-Aktualisierung benötigt eine Internetverbindung,</translation>
    </message>
    <message>
        <source>please check your Internet setting and try again.</source>
        <translation>bitte prüfen Sie Ihre Interneteinstellungen und versuchen Sie es erneut.</translation>
    </message>
    <message>
        <source>This is the latest version.</source>
        <translation>Dies ist die neueste Version.</translation>
    </message>
    <message>
        <source>The update information could not be read.</source>
        <translation>Die Informationen zur Aktualisierung konnten nicht gelesen werden.</translation>
    </message>
</context>
<context>
    <name>rezirezu::app::CExcelOptionDlg</name>
    <message>
        <source>%1 Option</source>
        <translation>%1-Optionen</translation>
    </message>
    <message>
        <source>Table Auto-detection:</source>
        <translation>Automatische Tabellenerkennung:</translation>
    </message>
    <message>
        <source>Detect tables based on table borders</source>
        <translation>Tabellen anhand der Tabellenrahmen erkennen</translation>
    </message>
    <message>
        <source>Detect tables based on data structures</source>
        <translation>Tabellen anhand der Datenstruktur erkennen</translation>
    </message>
    <message>
        <source>Recommended for table with enough borders for detecting tables</source>
        <translation>Empfohlen für Tabellen mit genügend Rahmenlinien zur Erkennung</translation>
    </message>
    <message>
        <source>Recommended for table with no borders, or table was not detected by option above</source>
        <translation>Empfohlen für Tabellen ohne Rahmen oder wenn die obige Option keine Tabelle erkannt hat</translation>
    </message>
    <message>
        <source>Output:</source>
        <translation>Ausgabe:</translation>
    </message>
    <message>
        <source>Convert all content, including table data and text data</source>
        <translation>Alle Inhalte konvertieren, einschließlich Tabellen- und Textdaten</translation>
    </message>
    <message>
        <source>Convert table areas only</source>
        <translation>Nur Tabellenbereiche konvertieren</translation>
    </message>
    <message>
        <source>Sheet:</source>
        <translation>Tabellenblatt:</translation>
    </message>
    <message>
        <source>Convert the whole document in one sheet</source>
        <translation>Das ganze Dokument in ein Tabellenblatt konvertieren</translation>
    </message>
    <message>
        <source>Convert multiple pages into different sheets</source>
        <translation>Mehrere Seiten in verschiedene Tabellenblätter konvertieren</translation>
    </message>
    <message>
        <source>Format:</source>
        <translation>Formatierung:</translation>
    </message>
    <message>
        <source>Keep original formatting</source>
        <translation>Ursprüngliche Formatierung beibehalten</translation>
    </message>
    <message>
        <source>Keep data without formatting (default)</source>
        <translation>Daten ohne Formatierung beibehalten (Standard)</translation>
    </message>
    <message>
        <source>* If auto detection is not correct, you can also select table areas and edit as you wish manually, tools are available in built-in PDF Reader.</source>
        <translation>* Ist die automatische Erkennung nicht korrekt, können Sie Tabellenbereiche auch von Hand auswählen und nach Belieben bearbeiten; die Werkzeuge dafür finden Sie im integrierten PDF-Reader.</translation>
    </message>
    <message>
        <source>Apply to all files (Convert to %1 Only)</source>
        <translation>Auf alle Dateien anwenden (nur Konvertierung nach %1)</translation>
    </message>
</context>
<context>
    <name>rezirezu::app::CGridTipsDlg</name>
    <message>
        <source>Tips</source>
        <translation>Tipps</translation>
    </message>
    <message>
        <source>In the built-in PDF reader, you can draw table or image areas.</source>
        <translation>Im integrierten PDF-Reader können Sie Tabellen- oder Bildbereiche zeichnen.</translation>
    </message>
    <message>
        <source>Table Areas</source>
        <translation>Tabellenbereiche</translation>
    </message>
    <message>
        <source>Click &apos;Show Table&apos; button, the app will detect table data in current page automatically. If auto detection is not correct, you can mark the table area manually, draw lines for columns and rows, merge or split cells as you wish.</source>
        <translation>Klicken Sie auf „Tabelle anzeigen“; das Programm erkennt die Tabellendaten der aktuellen Seite dann automatisch. Ist die automatische Erkennung nicht korrekt, können Sie den Tabellenbereich von Hand markieren, Linien für Spalten und Zeilen ziehen sowie Zellen nach Belieben verbinden oder teilen.</translation>
    </message>
    <message>
        <source>Learn More...</source>
        <translation>Mehr erfahren...</translation>
    </message>
    <message>
        <source>Image Areas</source>
        <translation>Bildbereiche</translation>
    </message>
    <message>
        <source>You can mark image areas.</source>
        <translation>Sie können Bildbereiche markieren.</translation>
    </message>
    <message>
        <source>Video tutorial on youtube</source>
        <translation>Video-Anleitung auf YouTube</translation>
    </message>
</context>
<context>
    <name>rezirezu::app::CImageOptionDlg</name>
    <message>
        <source>Image Option</source>
        <translation>Bildoptionen</translation>
    </message>
    <message>
        <source>Resolution:</source>
        <translation>Auflösung:</translation>
    </message>
    <message>
        <source>Apply to all files (Convert to images only)</source>
        <translation>Auf alle Dateien anwenden (nur Konvertierung in Bilder)</translation>
    </message>
</context>
<context>
    <name>rezirezu::app::CInputPasswordDlg</name>
    <message>
        <source>Input Password</source>
        <translation>Kennwort eingeben</translation>
    </message>
    <message>
        <source>Password:</source>
        <translation>Kennwort:</translation>
    </message>
</context>
<context>
    <name>rezirezu::app::CListCtrlEx</name>
    <message>
        <source>Please click lock icon to input user password or ownerpassword</source>
        <translation>Bitte klicken Sie auf das Schlosssymbol, um das Benutzer- oder Besitzerkennwort einzugeben</translation>
    </message>
    <message>
        <source>Remove This Item</source>
        <translation>Diesen Eintrag entfernen</translation>
    </message>
    <message>
        <source>Clear All Items</source>
        <translation>Alle Einträge leeren</translation>
    </message>
    <message>
        <source>Input Password</source>
        <translation>Kennwort eingeben</translation>
    </message>
</context>
<context>
    <name>rezirezu::app::COptOutNotice</name>
    <message>
        <source>Notice</source>
        <translation>Hinweis</translation>
    </message>
    <message>
        <source>You have imported open-password restricted PDF files, please click the lock icon and enter the correct password to continue.</source>
        <translation>Sie haben PDF-Dateien mit Öffnungskennwort importiert. Bitte klicken Sie auf das Schlosssymbol und geben Sie das richtige Kennwort ein, um fortzufahren.</translation>
    </message>
    <message>
        <source>Do not show this again</source>
        <translation>Diesen Hinweis nicht mehr anzeigen</translation>
    </message>
    <message>
        <source>    Please make sure that table area is correct before you edit the table structures. Once you adjust the table area again, the rows and columns you add will be removed.</source>
        <translation>    Bitte vergewissern Sie sich, dass der Tabellenbereich korrekt ist, bevor Sie die Tabellenstruktur bearbeiten. Sobald Sie den Tabellenbereich erneut anpassen, werden die hinzugefügten Zeilen und Spalten entfernt.</translation>
    </message>
    <message>
        <source>Do not show this again.</source>
        <translation>Diesen Hinweis nicht mehr anzeigen.</translation>
    </message>
</context>
<context>
    <name>rezirezu::app::CPDFPreview</name>
    <message>
        <source>This document is protected by a password. Click the lock icon beside it in the file list and type the password to see its pages.</source>
        <translation>Dieses Dokument ist durch ein Kennwort geschützt. Klicken Sie in der Dateiliste auf das Schlosssymbol daneben und geben Sie das Kennwort ein, um seine Seiten zu sehen.</translation>
    </message>
</context>
<context>
    <name>rezirezu::app::CTellvaneDlg</name>
    <message>
        <source>No.</source>
        <translation>Nr.</translation>
    </message>
    <message>
        <source>File name</source>
        <translation>Dateiname</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Größe</translation>
    </message>
    <message>
        <source>Pages</source>
        <translation>Seiten</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Hinzufügen</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Entfernen</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Leeren</translation>
    </message>
    <message>
        <source>Convert</source>
        <translation>Konvertieren</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Output Format</source>
        <translation>Ausgabeformat</translation>
    </message>
    <message>
        <source>Apply to all imported files</source>
        <translation>Auf alle importierten Dateien anwenden</translation>
    </message>
    <message>
        <source>Output Setting</source>
        <translation>Ausgabeeinstellungen</translation>
    </message>
    <message>
        <source>OCR Option</source>
        <translation>OCR-Optionen</translation>
    </message>
    <message>
        <source>Option</source>
        <translation>Optionen</translation>
    </message>
    <message>
        <source>All pages</source>
        <translation>Alle Seiten</translation>
    </message>
    <message>
        <source>Selected particular pages</source>
        <translation>Bestimmte Seiten ausgewählt</translation>
    </message>
    <message>
        <source>Invalid</source>
        <translation>Ungültig</translation>
    </message>
    <message>
        <source>Output Folder</source>
        <translation>Ausgabeordner</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Öffnen</translation>
    </message>
    <message>
        <source>Browse</source>
        <translation>Durchsuchen</translation>
    </message>
    <message>
        <source>Previous page</source>
        <translation>Vorherige Seite</translation>
    </message>
    <message>
        <source>Next page</source>
        <translation>Nächste Seite</translation>
    </message>
    <message>
        <source>Zoom in</source>
        <translation>Vergrößern</translation>
    </message>
    <message>
        <source>Zoom out</source>
        <translation>Verkleinern</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Hilfe</translation>
    </message>
    <message>
        <source>Minimize</source>
        <translation>Minimieren</translation>
    </message>
    <message>
        <source>Maximize</source>
        <translation>Maximieren</translation>
    </message>
    <message>
        <source>Restore</source>
        <translation>Wiederherstellen</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Show table</source>
        <translation>Tabelle anzeigen</translation>
    </message>
    <message>
        <source>Edit table area</source>
        <translation>Tabellenbereich bearbeiten</translation>
    </message>
    <message>
        <source>Mark image area</source>
        <translation>Bildbereich markieren</translation>
    </message>
    <message>
        <source>Remove table area</source>
        <translation>Tabellenbereich entfernen</translation>
    </message>
    <message>
        <source>Add horizontal line</source>
        <translation>Horizontale Linie hinzufügen</translation>
    </message>
    <message>
        <source>Add vertical line</source>
        <translation>Vertikale Linie hinzufügen</translation>
    </message>
    <message>
        <source>Remove table line</source>
        <translation>Tabellenlinie entfernen</translation>
    </message>
    <message>
        <source>Merge cells</source>
        <translation>Zellen verbinden</translation>
    </message>
    <message>
        <source>Split cell</source>
        <translation>Zelle teilen</translation>
    </message>
    <message>
        <source>Rotate left</source>
        <translation>Nach links drehen</translation>
    </message>
    <message>
        <source>Rotate right</source>
        <translation>Nach rechts drehen</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Sprache</translation>
    </message>
    <message>
        <source>Notice</source>
        <translation>Hinweis</translation>
    </message>
    <message>
        <source>Your primary language has changed. Do you want to restart the program now?</source>
        <translation>Ihre Hauptsprache wurde geändert. Möchten Sie das Programm jetzt neu starten?</translation>
    </message>
    <message>
        <source>Output folder does not exist, please select another one.</source>
        <translation>Der Ausgabeordner existiert nicht, bitte wählen Sie einen anderen.</translation>
    </message>
    <message>
        <source>Select Output Folder</source>
        <translation>Ausgabeordner auswählen</translation>
    </message>
    <message>
        <source>Part</source>
        <translation>Teil</translation>
    </message>
    <message>
        <source>The converter could not be started, so nothing can be converted: %1</source>
        <translation>Der Konverter konnte nicht gestartet werden, daher kann nichts konvertiert werden: %1</translation>
    </message>
    <message>
        <source>Failed to import the following files: they are not normal PDF files, or they are damaged.</source>
        <translation>Folgende Dateien konnten nicht importiert werden; sie sind keine gültigen PDF-Dateien oder beschädigt.</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>Invalid password, please try again.</source>
        <translation>Ungültiges Kennwort, bitte versuchen Sie es erneut.</translation>
    </message>
    <message>
        <source>Click &quot;OK&quot; to set as &quot;All Pages&quot;, or click &quot;Cancel&quot; to retype again.</source>
        <translation>Klicken Sie auf „OK“, um „Alle Seiten“ festzulegen, oder auf „Abbrechen“, um die Eingabe zu wiederholen.</translation>
    </message>
    <message>
        <source>Zoom In</source>
        <translation>Vergrößern</translation>
    </message>
    <message>
        <source>Zoom Out</source>
        <translation>Verkleinern</translation>
    </message>
    <message>
        <source>The area template could not be saved: %1</source>
        <translation>Die Bereichsvorlage konnte nicht gespeichert werden: %1</translation>
    </message>
    <message>
        <source>The file is not an area template that can be read; nothing was changed.</source>
        <translation>Die Datei ist keine lesbare Bereichsvorlage; es wurde nichts geändert.</translation>
    </message>
    <message>
        <source>Enable auto detection</source>
        <translation>Automatische Erkennung einschalten</translation>
    </message>
    <message>
        <source>Disable auto detection</source>
        <translation>Automatische Erkennung ausschalten</translation>
    </message>
    <message>
        <source>Show table areas</source>
        <translation>Tabellenbereiche anzeigen</translation>
    </message>
    <message>
        <source>Current page</source>
        <translation>Aktuelle Seite</translation>
    </message>
    <message>
        <source>Analyze by table border</source>
        <translation>Anhand der Tabellenrahmen analysieren</translation>
    </message>
    <message>
        <source>Analyze by data structure</source>
        <translation>Anhand der Datenstruktur analysieren</translation>
    </message>
    <message>
        <source>Analyze by individual data</source>
        <translation>Anhand einzelner Daten analysieren</translation>
    </message>
    <message>
        <source>Selected area</source>
        <translation>Ausgewählter Bereich</translation>
    </message>
    <message>
        <source>All areas</source>
        <translation>Alle Bereiche</translation>
    </message>
    <message>
        <source>Apply row to all table areas</source>
        <translation>Zeile auf alle Tabellenbereiche anwenden</translation>
    </message>
    <message>
        <source>Apply column to all table areas</source>
        <translation>Spalte auf alle Tabellenbereiche anwenden</translation>
    </message>
    <message>
        <source>Apply layout to all pages</source>
        <translation>Layout auf alle Seiten anwenden</translation>
    </message>
    <message>
        <source>Save area template</source>
        <translation>Bereichsvorlage speichern</translation>
    </message>
    <message>
        <source>Load area template</source>
        <translation>Bereichsvorlage laden</translation>
    </message>
    <message>
        <source>Remove areas</source>
        <translation>Bereiche entfernen</translation>
    </message>
    <message>
        <source>Technical Support</source>
        <translation>Technischer Support</translation>
    </message>
    <message>
        <source>Visit Product Page</source>
        <translation>Produktseite besuchen</translation>
    </message>
    <message>
        <source>Check for Update...</source>
        <translation>Nach Aktualisierungen suchen...</translation>
    </message>
    <message>
        <source>About %1</source>
        <translation>Über %1</translation>
    </message>
    <message>
        <source>%1 could not be opened: the desktop has no program for it.</source>
        <translation>%1 konnte nicht geöffnet werden: Auf dem Desktop ist kein Programm dafür eingerichtet.</translation>
    </message>
    <message>
        <source>The converter is not running.</source>
        <translation>Der Konverter läuft nicht.</translation>
    </message>
    <message>
        <source>The file could not be converted.</source>
        <translation>Die Datei konnte nicht konvertiert werden.</translation>
    </message>
    <message>
        <source>%1 no longer exists: it was moved or deleted.</source>
        <translation>%1 existiert nicht mehr: Die Datei wurde verschoben oder gelöscht.</translation>
    </message>
    <message>
        <source>The output folder needs its full path, starting with &quot;/&quot;: type it in full or select the folder with Browse.</source>
        <translation>Der Ausgabeordner braucht seinen vollständigen Pfad, beginnend mit „/“: Geben Sie ihn vollständig ein oder wählen Sie den Ordner mit „Durchsuchen“.</translation>
    </message>
</context>
<context>
    <name>rezirezu::app::CTextOptionDlg</name>
    <message>
        <source>Text Option</source>
        <translation>Textoptionen</translation>
    </message>
    <message>
        <source>Show Page Number</source>
        <translation>Seitenzahl anzeigen</translation>
    </message>
    <message>
        <source>Apply to all files (Convert to text only)</source>
        <translation>Auf alle Dateien anwenden (nur Konvertierung in Text)</translation>
    </message>
</context>
<context>
    <name>rezirezu::app::CUpdateDownloadDlg</name>
    <message>
        <source>Downloading</source>
        <translation>Wird heruntergeladen</translation>
    </message>
    <message>
        <source>Current speed:</source>
        <translation>Aktuelle Geschwindigkeit:</translation>
    </message>
    <message>
        <source>Estimated time left:</source>
        <translation>Geschätzte Restzeit:</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>The update cannot be saved in %1.</source>
        <translation>Die Aktualisierung kann nicht in %1 gespeichert werden.</translation>
    </message>
    <message>
        <source>URL error</source>
        <translation>URL-Fehler</translation>
    </message>
    <message>
        <source>cannot connect to server</source>
        <translation>keine Verbindung zum Server möglich</translation>
    </message>
    <message>
        <source>Download Status</source>
        <translation>Download-Status</translation>
    </message>
    <message>
        <source>The download is larger than the update should be.</source>
        <translation>Der Download ist größer, als die Aktualisierung sein sollte.</translation>
    </message>
    <message>
        <source>The downloaded update is damaged or incomplete. It has been deleted.</source>
        <translation>Die heruntergeladene Aktualisierung ist beschädigt oder unvollständig. Sie wurde gelöscht.</translation>
    </message>
    <message>
        <source>The downloaded file is not a Debian package. It has been deleted.</source>
        <translation>Die heruntergeladene Datei ist kein Debian-Paket. Sie wurde gelöscht.</translation>
    </message>
    <message>
        <source>The downloaded update cannot be read. It has been deleted.</source>
        <translation>Die heruntergeladene Aktualisierung kann nicht gelesen werden. Sie wurde gelöscht.</translation>
    </message>
    <message>
        <source>Online Update</source>
        <translation>Online-Aktualisierung</translation>
    </message>
    <message>
        <source>The update has been downloaded and checked. Open it with the package installer now? The program will close.</source>
        <translation>Die Aktualisierung wurde heruntergeladen und geprüft. Jetzt mit der Paketinstallation öffnen? Das Programm wird beendet.</translation>
    </message>
    <message>
        <source>Cannot start the installer: no program opens Debian packages on this desktop. The checked update is kept as %1 to be installed by other means.</source>
        <translation>Die Installation kann nicht gestartet werden: Auf diesem Desktop öffnet kein Programm Debian-Pakete. Die geprüfte Aktualisierung bleibt als %1 erhalten und kann auf anderem Weg installiert werden.</translation>
    </message>
</context>
<context>
    <name>rezirezu::app::EPUBOptionDlg</name>
    <message>
        <source>EPUB Option</source>
        <translation>EPUB-Optionen</translation>
    </message>
    <message>
        <source>Add blank line between paragraphs</source>
        <translation>Leerzeile zwischen Absätzen einfügen</translation>
    </message>
    <message>
        <source>Keep images in EPUB</source>
        <translation>Bilder im EPUB beibehalten</translation>
    </message>
    <message>
        <source>*This option is useful if your PDF has background image in every page.</source>
        <translation>*Diese Option ist nützlich, wenn Ihr PDF auf jeder Seite ein Hintergrundbild hat.</translation>
    </message>
    <message>
        <source>Convert table as image</source>
        <translation>Tabelle als Bild konvertieren</translation>
    </message>
    <message>
        <source>*Table in PDF can be detected, if it is too complex for EPUB format, you can keep it as image.</source>
        <translation>*Tabellen im PDF können erkannt werden; ist eine Tabelle für das EPUB-Format zu komplex, können Sie sie als Bild beibehalten.</translation>
    </message>
    <message>
        <source>Apply to all files (Convert to EPUB Only)</source>
        <translation>Auf alle Dateien anwenden (nur Konvertierung nach EPUB)</translation>
    </message>
</context>
<context>
    <name>rezirezu::app::OCROptionDlg</name>
    <message>
        <source>OCR Option</source>
        <translation>OCR-Optionen</translation>
    </message>
    <message>
        <source>Perform OCR</source>
        <translation>OCR durchführen</translation>
    </message>
    <message>
        <source>Language:</source>
        <translation>Sprache:</translation>
    </message>
    <message>
        <source>Apply to all imported files.</source>
        <translation>Auf alle importierten Dateien anwenden.</translation>
    </message>
    <message>
        <source>Tips</source>
        <translation>Tipps</translation>
    </message>
    <message>
        <source>Please be patient, OCR may take a longer time to process</source>
        <translation>Bitte haben Sie Geduld, die OCR kann länger dauern</translation>
    </message>
    <message>
        <source>Improve accuracy by increasing scanning resolution up to 300 dpi or higher</source>
        <translation>Verbessern Sie die Genauigkeit, indem Sie die Scanauflösung auf 300 dpi oder mehr erhöhen</translation>
    </message>
    <message>
        <source>Select picture areas (hold left click and drag an area) before conversion to improve result</source>
        <translation>Wählen Sie vor der Konvertierung Bildbereiche aus (linke Maustaste gedrückt halten und einen Bereich aufziehen), um das Ergebnis zu verbessern</translation>
    </message>
    <message>
        <source>Rotate pages to the correct orientation can also improve output quality</source>
        <translation>Auch das Drehen der Seiten in die richtige Ausrichtung kann die Ausgabequalität verbessern</translation>
    </message>
    <message>
        <source>Learn More</source>
        <translation>Mehr erfahren</translation>
    </message>
</context>
</TS>
