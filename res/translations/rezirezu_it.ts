<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="it_IT">
<context>
    <name>AreaNotices</name>
    <message>
        <source>    Please make sure that table area is correct before you edit the table structures. Once you adjust the table area again, the rows and columns you add will be removed.</source>
        <translation>    Assicurati che l&apos;area tabella sia corretta prima di modificare la struttura della tabella. Se regoli di nuovo l&apos;area tabella, le righe e le colonne aggiunte verranno rimosse.</translation>
    </message>
    <message>
        <source>Notice</source>
        <translation>Avviso</translation>
    </message>
    <message>
        <source>Do not show this again.</source>
        <translation>Non mostrare più.</translation>
    </message>
    <message>
        <source>Template Files</source>
        <translation>File modello</translation>
    </message>
    <message>
        <source>    When you choose ‘Detect tables based on data structures’, manually mark table area will not affect output results. Please mark or add table area when you select ‘Detect tables based on table borders’.
    Would you select &apos;Detect tables based on table borders now?&apos;</source>
        <translation>    Se scegli «Rileva le tabelle in base alla struttura dei dati», le aree tabella contrassegnate manualmente non influiranno sul risultato. Contrassegna o aggiungi aree tabella quando selezioni «Rileva le tabelle in base ai bordi».
    Vuoi selezionare ora «Rileva le tabelle in base ai bordi»?</translation>
    </message>
</context>
<context>
    <name>CDocItem</name>
    <message>
        <source>Unknown</source>
        <translation>Sconosciuto</translation>
    </message>
    <message>
        <source>Waiting...</source>
        <translation>In attesa...</translation>
    </message>
    <message>
        <source>Skipped</source>
        <translation>Saltato</translation>
    </message>
    <message>
        <source>Converting...</source>
        <translation>Conversione...</translation>
    </message>
    <message>
        <source>Failed</source>
        <translation>Non riuscito</translation>
    </message>
    <message>
        <source>All Pages</source>
        <translation>Tutte le pagine</translation>
    </message>
    <message>
        <source>Stopping...</source>
        <translation>Interruzione...</translation>
    </message>
</context>
<context>
    <name>CPageViewCache</name>
    <message>
        <source>This page cannot be shown: it is too large to draw at this zoom, or damaged.</source>
        <translation>Impossibile mostrare questa pagina: è troppo grande per essere disegnata a questo zoom, oppure è danneggiata.</translation>
    </message>
</context>
<context>
    <name>CUpdateDownloadDlg</name>
    <message>
        <source>Total Progress: %1%</source>
        <translation>Avanzamento totale: %1%</translation>
    </message>
    <message>
        <source>%1 Kb / S</source>
        <translation>%1 Kb / S</translation>
    </message>
    <message>
        <source>Unknown, (%1 Kb / %2 Kb)</source>
        <translation>Sconosciuto, (%1 Kb / %2 Kb)</translation>
    </message>
    <message>
        <source>%1 minutes %2 seconds</source>
        <translation>%1 minuti %2 secondi</translation>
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
        <translation>Annulla</translation>
    </message>
</context>
<context>
    <name>DownloadOutcome</name>
    <message>
        <source>Read Error ( not support range )</source>
        <translation>Errore di lettura (ripresa non supportata)</translation>
    </message>
    <message>
        <source>Read Error</source>
        <translation>Errore di lettura</translation>
    </message>
    <message>
        <source>403 error : Forbidden</source>
        <translation>Errore 403: accesso negato</translation>
    </message>
    <message>
        <source>404 error : Not Found</source>
        <translation>Errore 404: non trovato</translation>
    </message>
    <message>
        <source>407 error : Proxy Authentication Required</source>
        <translation>Errore 407: autenticazione proxy richiesta</translation>
    </message>
    <message>
        <source>Download Error, status code : %1</source>
        <translation>Errore di download, codice di stato: %1</translation>
    </message>
</context>
<context>
    <name>MessageBoxDialogs</name>
    <message>
        <source>PDF Files (*.pdf)</source>
        <translation>File PDF (*.pdf)</translation>
    </message>
</context>
<context>
    <name>ReasonText</name>
    <message>
        <source>The system says: %1</source>
        <translation>Il sistema segnala: %1</translation>
    </message>
    <message>
        <source>Details (in English): %1</source>
        <translation>Dettagli (in inglese): %1</translation>
    </message>
    <message>
        <source>The PDF library could not start (out of memory?).</source>
        <translation>Impossibile avviare la libreria PDF (memoria insufficiente?).</translation>
    </message>
    <message>
        <source>The file could not be opened for reading: check that it exists and that you may read it.</source>
        <translation>Impossibile aprire il file in lettura: verifica che esista e che tu abbia il permesso di leggerlo.</translation>
    </message>
    <message>
        <source>The file&apos;s path could not be handed to the PDF library.</source>
        <translation>Impossibile passare il percorso del file alla libreria PDF.</translation>
    </message>
    <message>
        <source>The PDF is protected: the password is missing or wrong.</source>
        <translation>Il PDF è protetto: la password manca o è errata.</translation>
    </message>
    <message>
        <source>The file is damaged or is not a PDF.</source>
        <translation>Il file è danneggiato o non è un PDF.</translation>
    </message>
    <message>
        <source>This is not a regular file (it is a folder, a device or a pipe), so it cannot be converted.</source>
        <translation>Non è un file normale (è una cartella, un dispositivo o una pipe), quindi non può essere convertito.</translation>
    </message>
    <message>
        <source>No page of this file could be read; it may be damaged.</source>
        <translation>Nessuna pagina di questo file è leggibile; potrebbe essere danneggiato.</translation>
    </message>
    <message>
        <source>No page is selected.</source>
        <translation>Nessuna pagina selezionata.</translation>
    </message>
    <message>
        <source>None of the selected pages exists; pages in the file: %1.</source>
        <translation>Nessuna delle pagine selezionate esiste; pagine nel file: %1.</translation>
    </message>
    <message>
        <source>Page %1 is damaged; nothing of it could be read.</source>
        <translation>La pagina %1 è danneggiata; non è stato possibile leggerne nulla.</translation>
    </message>
    <message>
        <source>No other selected page could be converted either.</source>
        <translation>Non è stato possibile convertire nessun&apos;altra pagina selezionata.</translation>
    </message>
    <message>
        <source>No text was found.</source>
        <translation>Nessun testo trovato.</translation>
    </message>
    <message>
        <source>No text was found (turn on OCR for scanned pages).</source>
        <translation>Nessun testo trovato (attiva l&apos;OCR per le pagine scansionate).</translation>
    </message>
    <message>
        <source>This output format cannot be written yet.</source>
        <translation>Questo formato di output non può ancora essere scritto.</translation>
    </message>
    <message>
        <source>The text recognition could not be started.</source>
        <translation>Impossibile avviare il riconoscimento del testo.</translation>
    </message>
    <message>
        <source>The output could not be written.</source>
        <translation>Impossibile scrivere l&apos;output.</translation>
    </message>
    <message>
        <source>No space left on the disk: %1.</source>
        <translation>Spazio su disco esaurito: %1.</translation>
    </message>
    <message>
        <source>The disk is read-only: %1.</source>
        <translation>Il disco è di sola lettura: %1.</translation>
    </message>
    <message>
        <source>No permission to write there: %1.</source>
        <translation>Nessun permesso di scrittura qui: %1.</translation>
    </message>
    <message>
        <source>The folder does not exist: %1.</source>
        <translation>La cartella non esiste: %1.</translation>
    </message>
    <message>
        <source>The output folder is not a folder: %1.</source>
        <translation>La cartella di output non è una cartella: %1.</translation>
    </message>
    <message>
        <source>The output could not be written: %1.</source>
        <translation>Impossibile scrivere l&apos;output: %1.</translation>
    </message>
    <message>
        <source>Page %1 could not be rendered: no space left in the temporary folder %2.</source>
        <translation>Impossibile eseguire il rendering della pagina %1: spazio esaurito nella cartella temporanea %2.</translation>
    </message>
    <message>
        <source>Page %1 could not be rendered: the temporary folder %2 cannot be written.</source>
        <translation>Impossibile eseguire il rendering della pagina %1: impossibile scrivere nella cartella temporanea %2.</translation>
    </message>
    <message>
        <source>A picture of page %1 could not be written: no space left in the temporary folder %2.</source>
        <translation>Impossibile scrivere un&apos;immagine della pagina %1: spazio esaurito nella cartella temporanea %2.</translation>
    </message>
    <message>
        <source>A picture of page %1 could not be written: the temporary folder %2 cannot be written.</source>
        <translation>Impossibile scrivere un&apos;immagine della pagina %1: impossibile scrivere nella cartella temporanea %2.</translation>
    </message>
    <message>
        <source>Not enough memory to convert this file.</source>
        <translation>Memoria insufficiente per convertire questo file.</translation>
    </message>
    <message>
        <source>The conversion stopped unexpectedly.</source>
        <translation>La conversione si è interrotta in modo imprevisto.</translation>
    </message>
    <message>
        <source>The library says: %1</source>
        <translation>La libreria segnala: %1</translation>
    </message>
    <message>
        <source>Page %1 does not exist; pages in the file: %2.</source>
        <translation>La pagina %1 non esiste; pagine nel file: %2.</translation>
    </message>
    <message>
        <source>Page %1 could not be read; it may be damaged.</source>
        <translation>Impossibile leggere la pagina %1; potrebbe essere danneggiata.</translation>
    </message>
    <message>
        <source>Page %1 is too large to render at any Image Option setting.</source>
        <translation>Nessuna impostazione di Opzioni immagine consente il rendering della pagina %1: è troppo grande.</translation>
    </message>
    <message>
        <source>Page %1 is too large to render at this resolution; the largest Image Option setting that works for it is %2 % (%3 dpi).</source>
        <translation>La pagina %1 è troppo grande per il rendering a questa risoluzione; l&apos;impostazione più alta di Opzioni immagine che funziona è %2 % (%3 dpi).</translation>
    </message>
    <message>
        <source>Page %1 is damaged; it is blank in the output.</source>
        <translation>La pagina %1 è danneggiata; nell&apos;output è vuota.</translation>
    </message>
    <message>
        <source>Page %1 is damaged; it is shown in part in the output.</source>
        <translation>La pagina %1 è danneggiata; nell&apos;output appare solo in parte.</translation>
    </message>
    <message>
        <source>Page %1 could not be rendered for recognition; it is blank in the output.</source>
        <translation>Impossibile eseguire il rendering della pagina %1 per il riconoscimento; nell&apos;output è vuota.</translation>
    </message>
    <message>
        <source>Page %1: %2</source>
        <translation>Pagina %1: %2</translation>
    </message>
    <message>
        <source>Pages left out:</source>
        <translation>Pagine omesse:</translation>
    </message>
    <message>
        <source>Pages blank or incomplete in the output:</source>
        <translation>Pagine vuote o incomplete nell&apos;output:</translation>
    </message>
    <message>
        <source>Skipped: the file is protected and no password was entered (click the lock icon to enter it).</source>
        <translation>Saltato: il file è protetto e non è stata inserita alcuna password (fai clic sull&apos;icona del lucchetto per inserirla).</translation>
    </message>
    <message>
        <source>The disk does not accept this file name (a character in it or its length): %1. Choose another output folder or rename the PDF.</source>
        <translation>Il disco non accetta questo nome di file (un suo carattere o la sua lunghezza): %1. Scegliere un&apos;altra cartella di output o rinominare il PDF.</translation>
    </message>
    <message>
        <source>Page %1 could not be drawn: not enough memory. Choose a lower Image Option setting or close other programs.</source>
        <translation>Impossibile disegnare la pagina %1: memoria insufficiente. Scegliere un&apos;impostazione più bassa in Opzioni immagine o chiudere altri programmi.</translation>
    </message>
    <message>
        <source>Every name for the output is taken in the folder %1.</source>
        <translation>Tutti i nomi per l&apos;output sono già occupati nella cartella %1.</translation>
    </message>
</context>
<context>
    <name>rezirezu::app::CAboutDlg</name>
    <message>
        <source>About %1</source>
        <translation>Informazioni su %1</translation>
    </message>
    <message>
        <source>Version %1</source>
        <translation>Versione %1</translation>
    </message>
</context>
<context>
    <name>rezirezu::app::CConversionProblemsDlg</name>
    <message>
        <source>Conversion finished</source>
        <translation>Conversione completata</translation>
    </message>
    <message>
        <source>These files were not converted, or not completely:</source>
        <translation>Questi file non sono stati convertiti, o non completamente:</translation>
    </message>
</context>
<context>
    <name>rezirezu::app::CConvertFinishedDlg</name>
    <message>
        <source>Conversion finished</source>
        <translation>Conversione completata</translation>
    </message>
    <message>
        <source>Notice:</source>
        <translation>Avviso:</translation>
    </message>
    <message>
        <source>Following files probably contain scanned or image only pages, which don&apos;t have any font and text information. In this case, you may get blank pages.</source>
        <translation>I seguenti file contengono probabilmente pagine scansionate o composte solo da immagini, prive di informazioni su caratteri e testo. In questo caso potresti ottenere pagine vuote.</translation>
    </message>
    <message>
        <source>Please activate OCR in &apos;OCR Option&apos; and try again.</source>
        <translation>Attiva l&apos;OCR in «Opzioni OCR» e riprova.</translation>
    </message>
    <message>
        <source>Learn More</source>
        <translation>Ulteriori informazioni</translation>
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
        <translation>Annulla</translation>
    </message>
    <message>
        <source>Canceling...</source>
        <translation>Annullamento...</translation>
    </message>
    <message>
        <source>Detecting page %1 of %2</source>
        <translation>Rilevamento della pagina %1 di %2</translation>
    </message>
    <message>
        <source>Analyzing page %1 of %2</source>
        <translation>Analisi della pagina %1 di %2</translation>
    </message>
</context>
<context>
    <name>rezirezu::app::CDownloadDlg</name>
    <message>
        <source>Online Update</source>
        <translation>Aggiornamento online</translation>
    </message>
    <message>
        <source>New release found!</source>
        <translation>Nuova versione disponibile!</translation>
    </message>
    <message>
        <source>What’s new:</source>
        <translation>Novità:</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>Aggiorna</translation>
    </message>
    <message>
        <source>Skip this version</source>
        <translation>Salta questa versione</translation>
    </message>
    <message>
        <source>Remind me later</source>
        <translation>Ricordamelo più tardi</translation>
    </message>
    <message>
        <source>Checking for the latest version...</source>
        <translation>Ricerca dell&apos;ultima versione...</translation>
    </message>
    <message>
        <source>Failed, online upgrade requires Internet access,</source>
        <translation>Operazione non riuscita: l&apos;aggiornamento online richiede l&apos;accesso a Internet,</translation>
    </message>
    <message>
        <source>please check your Internet setting and try again.</source>
        <translation>controlla le impostazioni Internet e riprova.</translation>
    </message>
    <message>
        <source>This is the latest version.</source>
        <translation>Questa è la versione più recente.</translation>
    </message>
    <message>
        <source>The update information could not be read.</source>
        <translation>Impossibile leggere le informazioni sull&apos;aggiornamento.</translation>
    </message>
</context>
<context>
    <name>rezirezu::app::CExcelOptionDlg</name>
    <message>
        <source>%1 Option</source>
        <translation>Opzioni %1</translation>
    </message>
    <message>
        <source>Table Auto-detection:</source>
        <translation>Rilevamento automatico delle tabelle:</translation>
    </message>
    <message>
        <source>Detect tables based on table borders</source>
        <translation>Rileva le tabelle in base ai bordi</translation>
    </message>
    <message>
        <source>Detect tables based on data structures</source>
        <translation>Rileva le tabelle in base alla struttura dei dati</translation>
    </message>
    <message>
        <source>Recommended for table with enough borders for detecting tables</source>
        <translation>Consigliato per tabelle con bordi sufficienti per il rilevamento</translation>
    </message>
    <message>
        <source>Recommended for table with no borders, or table was not detected by option above</source>
        <translation>Consigliato per tabelle senza bordi o non rilevate con l&apos;opzione precedente</translation>
    </message>
    <message>
        <source>Output:</source>
        <translation>Output:</translation>
    </message>
    <message>
        <source>Convert all content, including table data and text data</source>
        <translation>Converti tutto il contenuto, compresi i dati delle tabelle e il testo</translation>
    </message>
    <message>
        <source>Convert table areas only</source>
        <translation>Converti solo le aree tabella</translation>
    </message>
    <message>
        <source>Sheet:</source>
        <translation>Foglio:</translation>
    </message>
    <message>
        <source>Convert the whole document in one sheet</source>
        <translation>Converti l&apos;intero documento in un unico foglio</translation>
    </message>
    <message>
        <source>Convert multiple pages into different sheets</source>
        <translation>Converti più pagine in fogli diversi</translation>
    </message>
    <message>
        <source>Format:</source>
        <translation>Formattazione:</translation>
    </message>
    <message>
        <source>Keep original formatting</source>
        <translation>Mantieni la formattazione originale</translation>
    </message>
    <message>
        <source>Keep data without formatting (default)</source>
        <translation>Mantieni i dati senza formattazione (predefinito)</translation>
    </message>
    <message>
        <source>* If auto detection is not correct, you can also select table areas and edit as you wish manually, tools are available in built-in PDF Reader.</source>
        <translation>* Se il rilevamento automatico non è corretto, puoi anche selezionare le aree tabella e modificarle manualmente come preferisci; gli strumenti sono disponibili nel lettore PDF integrato.</translation>
    </message>
    <message>
        <source>Apply to all files (Convert to %1 Only)</source>
        <translation>Applica a tutti i file (solo conversione in %1)</translation>
    </message>
</context>
<context>
    <name>rezirezu::app::CGridTipsDlg</name>
    <message>
        <source>Tips</source>
        <translation>Suggerimenti</translation>
    </message>
    <message>
        <source>In the built-in PDF reader, you can draw table or image areas.</source>
        <translation>Nel lettore PDF integrato puoi disegnare aree tabella o aree immagine.</translation>
    </message>
    <message>
        <source>Table Areas</source>
        <translation>Aree tabella</translation>
    </message>
    <message>
        <source>Click &apos;Show Table&apos; button, the app will detect table data in current page automatically. If auto detection is not correct, you can mark the table area manually, draw lines for columns and rows, merge or split cells as you wish.</source>
        <translation>Fai clic sul pulsante «Mostra tabella» e il programma rileverà automaticamente i dati delle tabelle nella pagina corrente. Se il rilevamento automatico non è corretto, puoi contrassegnare manualmente l&apos;area tabella, tracciare linee per colonne e righe e unire o dividere le celle come preferisci.</translation>
    </message>
    <message>
        <source>Learn More...</source>
        <translation>Ulteriori informazioni...</translation>
    </message>
    <message>
        <source>Image Areas</source>
        <translation>Aree immagine</translation>
    </message>
    <message>
        <source>You can mark image areas.</source>
        <translation>Puoi contrassegnare le aree immagine.</translation>
    </message>
    <message>
        <source>Video tutorial on youtube</source>
        <translation>Video tutorial su YouTube</translation>
    </message>
</context>
<context>
    <name>rezirezu::app::CImageOptionDlg</name>
    <message>
        <source>Image Option</source>
        <translation>Opzioni immagine</translation>
    </message>
    <message>
        <source>Resolution:</source>
        <translation>Risoluzione:</translation>
    </message>
    <message>
        <source>Apply to all files (Convert to images only)</source>
        <translation>Applica a tutti i file (solo conversione in immagini)</translation>
    </message>
</context>
<context>
    <name>rezirezu::app::CInputPasswordDlg</name>
    <message>
        <source>Input Password</source>
        <translation>Inserisci password</translation>
    </message>
    <message>
        <source>Password:</source>
        <translation>Password:</translation>
    </message>
</context>
<context>
    <name>rezirezu::app::CListCtrlEx</name>
    <message>
        <source>Please click lock icon to input user password or ownerpassword</source>
        <translation>Fai clic sull&apos;icona del lucchetto per inserire la password utente o proprietario</translation>
    </message>
    <message>
        <source>Remove This Item</source>
        <translation>Rimuovi questo elemento</translation>
    </message>
    <message>
        <source>Clear All Items</source>
        <translation>Cancella tutti gli elementi</translation>
    </message>
    <message>
        <source>Input Password</source>
        <translation>Inserisci password</translation>
    </message>
</context>
<context>
    <name>rezirezu::app::COptOutNotice</name>
    <message>
        <source>Notice</source>
        <translation>Avviso</translation>
    </message>
    <message>
        <source>You have imported open-password restricted PDF files, please click the lock icon and enter the correct password to continue.</source>
        <translation>Hai importato file PDF protetti da password di apertura. Fai clic sull&apos;icona del lucchetto e inserisci la password corretta per continuare.</translation>
    </message>
    <message>
        <source>Do not show this again</source>
        <translation>Non mostrare più</translation>
    </message>
    <message>
        <source>    Please make sure that table area is correct before you edit the table structures. Once you adjust the table area again, the rows and columns you add will be removed.</source>
        <translation>    Assicurati che l&apos;area tabella sia corretta prima di modificare la struttura della tabella. Se regoli di nuovo l&apos;area tabella, le righe e le colonne aggiunte verranno rimosse.</translation>
    </message>
    <message>
        <source>Do not show this again.</source>
        <translation>Non mostrare più.</translation>
    </message>
</context>
<context>
    <name>rezirezu::app::CPDFPreview</name>
    <message>
        <source>This document is protected by a password. Click the lock icon beside it in the file list and type the password to see its pages.</source>
        <translation>Questo documento è protetto da password. Fai clic sull&apos;icona del lucchetto accanto a esso nell&apos;elenco dei file e digita la password per vederne le pagine.</translation>
    </message>
</context>
<context>
    <name>rezirezu::app::CTellvaneDlg</name>
    <message>
        <source>No.</source>
        <translation>N.</translation>
    </message>
    <message>
        <source>File name</source>
        <translation>Nome file</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Dimensione</translation>
    </message>
    <message>
        <source>Pages</source>
        <translation>Pagine</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Stato</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Aggiungi</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Rimuovi</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Cancella</translation>
    </message>
    <message>
        <source>Convert</source>
        <translation>Converti</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annulla</translation>
    </message>
    <message>
        <source>Output Format</source>
        <translation>Formato di output</translation>
    </message>
    <message>
        <source>Apply to all imported files</source>
        <translation>Applica a tutti i file importati</translation>
    </message>
    <message>
        <source>Output Setting</source>
        <translation>Impostazioni di output</translation>
    </message>
    <message>
        <source>OCR Option</source>
        <translation>Opzioni OCR</translation>
    </message>
    <message>
        <source>Option</source>
        <translation>Opzioni</translation>
    </message>
    <message>
        <source>All pages</source>
        <translation>Tutte le pagine</translation>
    </message>
    <message>
        <source>Selected particular pages</source>
        <translation>Pagine specifiche selezionate</translation>
    </message>
    <message>
        <source>Invalid</source>
        <translation>Non valido</translation>
    </message>
    <message>
        <source>Output Folder</source>
        <translation>Cartella di output</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Apri</translation>
    </message>
    <message>
        <source>Browse</source>
        <translation>Sfoglia</translation>
    </message>
    <message>
        <source>Previous page</source>
        <translation>Pagina precedente</translation>
    </message>
    <message>
        <source>Next page</source>
        <translation>Pagina successiva</translation>
    </message>
    <message>
        <source>Zoom in</source>
        <translation>Aumenta zoom</translation>
    </message>
    <message>
        <source>Zoom out</source>
        <translation>Riduci zoom</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Guida</translation>
    </message>
    <message>
        <source>Minimize</source>
        <translation>Riduci a icona</translation>
    </message>
    <message>
        <source>Maximize</source>
        <translation>Ingrandisci</translation>
    </message>
    <message>
        <source>Restore</source>
        <translation>Ripristina</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Chiudi</translation>
    </message>
    <message>
        <source>Show table</source>
        <translation>Mostra tabella</translation>
    </message>
    <message>
        <source>Edit table area</source>
        <translation>Modifica area tabella</translation>
    </message>
    <message>
        <source>Mark image area</source>
        <translation>Contrassegna area immagine</translation>
    </message>
    <message>
        <source>Remove table area</source>
        <translation>Rimuovi area tabella</translation>
    </message>
    <message>
        <source>Add horizontal line</source>
        <translation>Aggiungi linea orizzontale</translation>
    </message>
    <message>
        <source>Add vertical line</source>
        <translation>Aggiungi linea verticale</translation>
    </message>
    <message>
        <source>Remove table line</source>
        <translation>Rimuovi linea tabella</translation>
    </message>
    <message>
        <source>Merge cells</source>
        <translation>Unisci celle</translation>
    </message>
    <message>
        <source>Split cell</source>
        <translation>Dividi cella</translation>
    </message>
    <message>
        <source>Rotate left</source>
        <translation>Ruota a sinistra</translation>
    </message>
    <message>
        <source>Rotate right</source>
        <translation>Ruota a destra</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Lingua</translation>
    </message>
    <message>
        <source>Notice</source>
        <translation>Avviso</translation>
    </message>
    <message>
        <source>Your primary language has changed. Do you want to restart the program now?</source>
        <translation>La lingua principale è stata modificata. Vuoi riavviare il programma ora?</translation>
    </message>
    <message>
        <source>Output folder does not exist, please select another one.</source>
        <translation>La cartella di output non esiste, selezionane un&apos;altra.</translation>
    </message>
    <message>
        <source>Select Output Folder</source>
        <translation>Seleziona cartella di output</translation>
    </message>
    <message>
        <source>Part</source>
        <translation>Parte</translation>
    </message>
    <message>
        <source>The converter could not be started, so nothing can be converted: %1</source>
        <translation>Impossibile avviare il convertitore, quindi non è possibile convertire nulla: %1</translation>
    </message>
    <message>
        <source>Failed to import the following files: they are not normal PDF files, or they are damaged.</source>
        <translation>Impossibile importare i file seguenti: non sono PDF validi o sono danneggiati.</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Errore</translation>
    </message>
    <message>
        <source>Invalid password, please try again.</source>
        <translation>Password non valida, riprova.</translation>
    </message>
    <message>
        <source>Click &quot;OK&quot; to set as &quot;All Pages&quot;, or click &quot;Cancel&quot; to retype again.</source>
        <translation>Fai clic su «OK» per impostare «Tutte le pagine» oppure su «Annulla» per digitare di nuovo.</translation>
    </message>
    <message>
        <source>Zoom In</source>
        <translation>Aumenta zoom</translation>
    </message>
    <message>
        <source>Zoom Out</source>
        <translation>Riduci zoom</translation>
    </message>
    <message>
        <source>The area template could not be saved: %1</source>
        <translation>Impossibile salvare il modello di aree: %1</translation>
    </message>
    <message>
        <source>The file is not an area template that can be read; nothing was changed.</source>
        <translation>Il file non è un modello di aree leggibile; non è stato modificato nulla.</translation>
    </message>
    <message>
        <source>Enable auto detection</source>
        <translation>Attiva il rilevamento automatico</translation>
    </message>
    <message>
        <source>Disable auto detection</source>
        <translation>Disattiva il rilevamento automatico</translation>
    </message>
    <message>
        <source>Show table areas</source>
        <translation>Mostra aree tabella</translation>
    </message>
    <message>
        <source>Current page</source>
        <translation>Pagina corrente</translation>
    </message>
    <message>
        <source>Analyze by table border</source>
        <translation>Analizza in base ai bordi della tabella</translation>
    </message>
    <message>
        <source>Analyze by data structure</source>
        <translation>Analizza in base alla struttura dei dati</translation>
    </message>
    <message>
        <source>Analyze by individual data</source>
        <translation>Analizza in base ai singoli dati</translation>
    </message>
    <message>
        <source>Selected area</source>
        <translation>Area selezionata</translation>
    </message>
    <message>
        <source>All areas</source>
        <translation>Tutte le aree</translation>
    </message>
    <message>
        <source>Apply row to all table areas</source>
        <translation>Applica la riga a tutte le aree tabella</translation>
    </message>
    <message>
        <source>Apply column to all table areas</source>
        <translation>Applica la colonna a tutte le aree tabella</translation>
    </message>
    <message>
        <source>Apply layout to all pages</source>
        <translation>Applica il layout a tutte le pagine</translation>
    </message>
    <message>
        <source>Save area template</source>
        <translation>Salva modello di aree</translation>
    </message>
    <message>
        <source>Load area template</source>
        <translation>Carica modello di aree</translation>
    </message>
    <message>
        <source>Remove areas</source>
        <translation>Rimuovi aree</translation>
    </message>
    <message>
        <source>Technical Support</source>
        <translation>Supporto tecnico</translation>
    </message>
    <message>
        <source>Visit Product Page</source>
        <translation>Visita la pagina del prodotto</translation>
    </message>
    <message>
        <source>Check for Update...</source>
        <translation>Controlla aggiornamenti...</translation>
    </message>
    <message>
        <source>About %1</source>
        <translation>Informazioni su %1</translation>
    </message>
    <message>
        <source>%1 could not be opened: the desktop has no program for it.</source>
        <translation>Impossibile aprire %1: il desktop non ha un programma per questo file.</translation>
    </message>
    <message>
        <source>The converter is not running.</source>
        <translation>Il convertitore non è in esecuzione.</translation>
    </message>
    <message>
        <source>The file could not be converted.</source>
        <translation>Impossibile convertire il file.</translation>
    </message>
    <message>
        <source>%1 no longer exists: it was moved or deleted.</source>
        <translation>%1 non esiste più: è stato spostato o eliminato.</translation>
    </message>
    <message>
        <source>The output folder needs its full path, starting with &quot;/&quot;: type it in full or select the folder with Browse.</source>
        <translation>La cartella di output richiede il percorso completo, che inizia con «/»: scrivilo per intero o seleziona la cartella con «Sfoglia».</translation>
    </message>
</context>
<context>
    <name>rezirezu::app::CTextOptionDlg</name>
    <message>
        <source>Text Option</source>
        <translation>Opzioni testo</translation>
    </message>
    <message>
        <source>Show Page Number</source>
        <translation>Mostra numero di pagina</translation>
    </message>
    <message>
        <source>Apply to all files (Convert to text only)</source>
        <translation>Applica a tutti i file (solo conversione in testo)</translation>
    </message>
</context>
<context>
    <name>rezirezu::app::CUpdateDownloadDlg</name>
    <message>
        <source>Downloading</source>
        <translation>Download in corso</translation>
    </message>
    <message>
        <source>Current speed:</source>
        <translation>Velocità attuale:</translation>
    </message>
    <message>
        <source>Estimated time left:</source>
        <translation>Tempo residuo stimato:</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annulla</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Errore</translation>
    </message>
    <message>
        <source>The update cannot be saved in %1.</source>
        <translation>Impossibile salvare l&apos;aggiornamento in %1.</translation>
    </message>
    <message>
        <source>URL error</source>
        <translation>Errore URL</translation>
    </message>
    <message>
        <source>cannot connect to server</source>
        <translation>impossibile connettersi al server</translation>
    </message>
    <message>
        <source>Download Status</source>
        <translation>Stato del download</translation>
    </message>
    <message>
        <source>The download is larger than the update should be.</source>
        <translation>Il download è più grande di quanto dovrebbe essere l&apos;aggiornamento.</translation>
    </message>
    <message>
        <source>The downloaded update is damaged or incomplete. It has been deleted.</source>
        <translation>L&apos;aggiornamento scaricato è danneggiato o incompleto. È stato eliminato.</translation>
    </message>
    <message>
        <source>The downloaded file is not a Debian package. It has been deleted.</source>
        <translation>Il file scaricato non è un pacchetto Debian. È stato eliminato.</translation>
    </message>
    <message>
        <source>The downloaded update cannot be read. It has been deleted.</source>
        <translation>Impossibile leggere l&apos;aggiornamento scaricato. È stato eliminato.</translation>
    </message>
    <message>
        <source>Online Update</source>
        <translation>Aggiornamento online</translation>
    </message>
    <message>
        <source>The update has been downloaded and checked. Open it with the package installer now? The program will close.</source>
        <translation>L&apos;aggiornamento è stato scaricato e verificato. Aprirlo ora con il programma di installazione dei pacchetti? Il programma verrà chiuso.</translation>
    </message>
    <message>
        <source>Cannot start the installer: no program opens Debian packages on this desktop. The checked update is kept as %1 to be installed by other means.</source>
        <translation>Impossibile avviare il programma di installazione: nessun programma su questo desktop apre i pacchetti Debian. L&apos;aggiornamento verificato resta salvato come %1 per essere installato in altro modo.</translation>
    </message>
</context>
<context>
    <name>rezirezu::app::EPUBOptionDlg</name>
    <message>
        <source>EPUB Option</source>
        <translation>Opzioni EPUB</translation>
    </message>
    <message>
        <source>Add blank line between paragraphs</source>
        <translation>Aggiungi una riga vuota tra i paragrafi</translation>
    </message>
    <message>
        <source>Keep images in EPUB</source>
        <translation>Mantieni le immagini nell&apos;EPUB</translation>
    </message>
    <message>
        <source>*This option is useful if your PDF has background image in every page.</source>
        <translation>*Questa opzione è utile se il PDF ha un&apos;immagine di sfondo in ogni pagina.</translation>
    </message>
    <message>
        <source>Convert table as image</source>
        <translation>Converti la tabella in immagine</translation>
    </message>
    <message>
        <source>*Table in PDF can be detected, if it is too complex for EPUB format, you can keep it as image.</source>
        <translation>*Le tabelle nel PDF possono essere rilevate; se una tabella è troppo complessa per il formato EPUB, puoi mantenerla come immagine.</translation>
    </message>
    <message>
        <source>Apply to all files (Convert to EPUB Only)</source>
        <translation>Applica a tutti i file (solo conversione in EPUB)</translation>
    </message>
</context>
<context>
    <name>rezirezu::app::OCROptionDlg</name>
    <message>
        <source>OCR Option</source>
        <translation>Opzioni OCR</translation>
    </message>
    <message>
        <source>Perform OCR</source>
        <translation>Esegui OCR</translation>
    </message>
    <message>
        <source>Language:</source>
        <translation>Lingua:</translation>
    </message>
    <message>
        <source>Apply to all imported files.</source>
        <translation>Applica a tutti i file importati.</translation>
    </message>
    <message>
        <source>Tips</source>
        <translation>Suggerimenti</translation>
    </message>
    <message>
        <source>Please be patient, OCR may take a longer time to process</source>
        <translation>Attendi con pazienza, l&apos;OCR può richiedere più tempo</translation>
    </message>
    <message>
        <source>Improve accuracy by increasing scanning resolution up to 300 dpi or higher</source>
        <translation>Migliora la precisione aumentando la risoluzione di scansione a 300 dpi o più</translation>
    </message>
    <message>
        <source>Select picture areas (hold left click and drag an area) before conversion to improve result</source>
        <translation>Seleziona le aree immagine (tieni premuto il tasto sinistro e trascina un&apos;area) prima della conversione per migliorare il risultato</translation>
    </message>
    <message>
        <source>Rotate pages to the correct orientation can also improve output quality</source>
        <translation>Ruotare le pagine nell&apos;orientamento corretto può migliorare anche la qualità dell&apos;output</translation>
    </message>
    <message>
        <source>Learn More</source>
        <translation>Ulteriori informazioni</translation>
    </message>
</context>
</TS>
