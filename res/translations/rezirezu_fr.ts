<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR">
<context>
    <name>AreaNotices</name>
    <message>
        <source>    Please make sure that table area is correct before you edit the table structures. Once you adjust the table area again, the rows and columns you add will be removed.</source>
        <translation>    Assurez-vous que la zone de tableau est correcte avant de modifier la structure du tableau. Si vous ajustez de nouveau la zone de tableau, les lignes et colonnes ajoutées seront supprimées.</translation>
    </message>
    <message>
        <source>Notice</source>
        <translation>Avis</translation>
    </message>
    <message>
        <source>Do not show this again.</source>
        <translation>Ne plus afficher ce message.</translation>
    </message>
    <message>
        <source>Template Files</source>
        <translation>Fichiers de modèle</translation>
    </message>
    <message>
        <source>    When you choose ‘Detect tables based on data structures’, manually mark table area will not affect output results. Please mark or add table area when you select ‘Detect tables based on table borders’.
    Would you select &apos;Detect tables based on table borders now?&apos;</source>
        <translation>    Si vous choisissez « Détecter les tableaux d&apos;après la structure des données », les zones de tableau marquées manuellement n&apos;auront aucun effet sur le résultat. Marquez ou ajoutez des zones de tableau lorsque vous sélectionnez « Détecter les tableaux d&apos;après leurs bordures ».
    Voulez-vous sélectionner « Détecter les tableaux d&apos;après leurs bordures » maintenant ?</translation>
    </message>
</context>
<context>
    <name>CDocItem</name>
    <message>
        <source>Unknown</source>
        <translation>Inconnu</translation>
    </message>
    <message>
        <source>Waiting...</source>
        <translation>En attente...</translation>
    </message>
    <message>
        <source>Skipped</source>
        <translation>Ignoré</translation>
    </message>
    <message>
        <source>Converting...</source>
        <translation>Conversion...</translation>
    </message>
    <message>
        <source>Failed</source>
        <translation>Échec</translation>
    </message>
    <message>
        <source>All Pages</source>
        <translation>Toutes les pages</translation>
    </message>
    <message>
        <source>Stopping...</source>
        <translation>Arrêt en cours...</translation>
    </message>
</context>
<context>
    <name>CPageViewCache</name>
    <message>
        <source>This page cannot be shown: it is too large to draw at this zoom, or damaged.</source>
        <translation>Impossible d&apos;afficher cette page : elle est trop grande pour être dessinée à ce niveau de zoom, ou endommagée.</translation>
    </message>
</context>
<context>
    <name>CUpdateDownloadDlg</name>
    <message>
        <source>Total Progress: %1%</source>
        <translation>Progression totale : %1%</translation>
    </message>
    <message>
        <source>%1 Kb / S</source>
        <translation>%1 Kb / S</translation>
    </message>
    <message>
        <source>Unknown, (%1 Kb / %2 Kb)</source>
        <translation>Inconnu, (%1 Kb / %2 Kb)</translation>
    </message>
    <message>
        <source>%1 minutes %2 seconds</source>
        <translation>%1 minutes %2 secondes</translation>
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
        <translation>Annuler</translation>
    </message>
</context>
<context>
    <name>DownloadOutcome</name>
    <message>
        <source>Read Error ( not support range )</source>
        <translation>Erreur de lecture (reprise non prise en charge)</translation>
    </message>
    <message>
        <source>Read Error</source>
        <translation>Erreur de lecture</translation>
    </message>
    <message>
        <source>403 error : Forbidden</source>
        <translation>Erreur 403 : accès interdit</translation>
    </message>
    <message>
        <source>404 error : Not Found</source>
        <translation>Erreur 404 : introuvable</translation>
    </message>
    <message>
        <source>407 error : Proxy Authentication Required</source>
        <translation>Erreur 407 : authentification proxy requise</translation>
    </message>
    <message>
        <source>Download Error, status code : %1</source>
        <translation>Erreur de téléchargement, code d&apos;état : %1</translation>
    </message>
</context>
<context>
    <name>MessageBoxDialogs</name>
    <message>
        <source>PDF Files (*.pdf)</source>
        <translation>Fichiers PDF (*.pdf)</translation>
    </message>
</context>
<context>
    <name>ReasonText</name>
    <message>
        <source>The system says: %1</source>
        <translation>Le système indique : %1</translation>
    </message>
    <message>
        <source>Details (in English): %1</source>
        <translation>Détails (en anglais) : %1</translation>
    </message>
    <message>
        <source>The PDF library could not start (out of memory?).</source>
        <translation>La bibliothèque PDF n&apos;a pas pu démarrer (mémoire insuffisante ?).</translation>
    </message>
    <message>
        <source>The file could not be opened for reading: check that it exists and that you may read it.</source>
        <translation>Le fichier n&apos;a pas pu être ouvert en lecture : vérifiez qu&apos;il existe et que vous avez le droit de le lire.</translation>
    </message>
    <message>
        <source>The file&apos;s path could not be handed to the PDF library.</source>
        <translation>Le chemin du fichier n&apos;a pas pu être transmis à la bibliothèque PDF.</translation>
    </message>
    <message>
        <source>The PDF is protected: the password is missing or wrong.</source>
        <translation>Le PDF est protégé : le mot de passe est absent ou incorrect.</translation>
    </message>
    <message>
        <source>The file is damaged or is not a PDF.</source>
        <translation>Le fichier est endommagé ou n&apos;est pas un PDF.</translation>
    </message>
    <message>
        <source>This is not a regular file (it is a folder, a device or a pipe), so it cannot be converted.</source>
        <translation>Ce n&apos;est pas un fichier ordinaire (c&apos;est un dossier, un périphérique ou un tube) ; il ne peut donc pas être converti.</translation>
    </message>
    <message>
        <source>No page of this file could be read; it may be damaged.</source>
        <translation>Aucune page de ce fichier n&apos;a pu être lue ; il est peut-être endommagé.</translation>
    </message>
    <message>
        <source>No page is selected.</source>
        <translation>Aucune page n&apos;est sélectionnée.</translation>
    </message>
    <message>
        <source>None of the selected pages exists; pages in the file: %1.</source>
        <translation>Aucune des pages sélectionnées n&apos;existe ; pages du fichier : %1.</translation>
    </message>
    <message>
        <source>Page %1 is damaged; nothing of it could be read.</source>
        <translation>La page %1 est endommagée ; rien n&apos;a pu en être lu.</translation>
    </message>
    <message>
        <source>No other selected page could be converted either.</source>
        <translation>Aucune autre page sélectionnée n&apos;a pu être convertie non plus.</translation>
    </message>
    <message>
        <source>No text was found.</source>
        <translation>Aucun texte n&apos;a été trouvé.</translation>
    </message>
    <message>
        <source>No text was found (turn on OCR for scanned pages).</source>
        <translation>Aucun texte n&apos;a été trouvé (activez l&apos;OCR pour les pages numérisées).</translation>
    </message>
    <message>
        <source>This output format cannot be written yet.</source>
        <translation>Ce format de sortie ne peut pas encore être écrit.</translation>
    </message>
    <message>
        <source>The text recognition could not be started.</source>
        <translation>La reconnaissance de texte n&apos;a pas pu démarrer.</translation>
    </message>
    <message>
        <source>The output could not be written.</source>
        <translation>La sortie n&apos;a pas pu être écrite.</translation>
    </message>
    <message>
        <source>No space left on the disk: %1.</source>
        <translation>Plus d&apos;espace libre sur le disque : %1.</translation>
    </message>
    <message>
        <source>The disk is read-only: %1.</source>
        <translation>Le disque est en lecture seule : %1.</translation>
    </message>
    <message>
        <source>No permission to write there: %1.</source>
        <translation>Vous n&apos;avez pas le droit d&apos;écrire à cet endroit : %1.</translation>
    </message>
    <message>
        <source>The folder does not exist: %1.</source>
        <translation>Le dossier n&apos;existe pas : %1.</translation>
    </message>
    <message>
        <source>The output folder is not a folder: %1.</source>
        <translation>Le dossier de sortie n&apos;est pas un dossier : %1.</translation>
    </message>
    <message>
        <source>The output could not be written: %1.</source>
        <translation>La sortie n&apos;a pas pu être écrite : %1.</translation>
    </message>
    <message>
        <source>Page %1 could not be rendered: no space left in the temporary folder %2.</source>
        <translation>La page %1 n&apos;a pas pu être rendue : plus d&apos;espace libre dans le dossier temporaire %2.</translation>
    </message>
    <message>
        <source>Page %1 could not be rendered: the temporary folder %2 cannot be written.</source>
        <translation>La page %1 n&apos;a pas pu être rendue : impossible d&apos;écrire dans le dossier temporaire %2.</translation>
    </message>
    <message>
        <source>A picture of page %1 could not be written: no space left in the temporary folder %2.</source>
        <translation>Une image de la page %1 n&apos;a pas pu être écrite : plus d&apos;espace libre dans le dossier temporaire %2.</translation>
    </message>
    <message>
        <source>A picture of page %1 could not be written: the temporary folder %2 cannot be written.</source>
        <translation>Une image de la page %1 n&apos;a pas pu être écrite : impossible d&apos;écrire dans le dossier temporaire %2.</translation>
    </message>
    <message>
        <source>Not enough memory to convert this file.</source>
        <translation>Mémoire insuffisante pour convertir ce fichier.</translation>
    </message>
    <message>
        <source>The conversion stopped unexpectedly.</source>
        <translation>La conversion s&apos;est arrêtée de manière inattendue.</translation>
    </message>
    <message>
        <source>The library says: %1</source>
        <translation>La bibliothèque indique : %1</translation>
    </message>
    <message>
        <source>Page %1 does not exist; pages in the file: %2.</source>
        <translation>La page %1 n&apos;existe pas ; pages du fichier : %2.</translation>
    </message>
    <message>
        <source>Page %1 could not be read; it may be damaged.</source>
        <translation>La page %1 n&apos;a pas pu être lue ; elle est peut-être endommagée.</translation>
    </message>
    <message>
        <source>Page %1 is too large to render at any Image Option setting.</source>
        <translation>La page %1 est trop grande pour être rendue, quel que soit le réglage des Options d&apos;image.</translation>
    </message>
    <message>
        <source>Page %1 is too large to render at this resolution; the largest Image Option setting that works for it is %2 % (%3 dpi).</source>
        <translation>La page %1 est trop grande pour être rendue à cette résolution ; le plus grand réglage des Options d&apos;image qui lui convient est %2 % (%3 ppp).</translation>
    </message>
    <message>
        <source>Page %1 is damaged; it is blank in the output.</source>
        <translation>La page %1 est endommagée ; elle apparaît vide dans la sortie.</translation>
    </message>
    <message>
        <source>Page %1 is damaged; it is shown in part in the output.</source>
        <translation>La page %1 est endommagée ; elle n&apos;apparaît qu&apos;en partie dans la sortie.</translation>
    </message>
    <message>
        <source>Page %1 could not be rendered for recognition; it is blank in the output.</source>
        <translation>La page %1 n&apos;a pas pu être rendue pour la reconnaissance ; elle apparaît vide dans la sortie.</translation>
    </message>
    <message>
        <source>Page %1: %2</source>
        <translation>Page %1 : %2</translation>
    </message>
    <message>
        <source>Pages left out:</source>
        <translation>Pages omises :</translation>
    </message>
    <message>
        <source>Pages blank or incomplete in the output:</source>
        <translation>Pages vides ou incomplètes dans la sortie :</translation>
    </message>
    <message>
        <source>Skipped: the file is protected and no password was entered (click the lock icon to enter it).</source>
        <translation>Ignoré : le fichier est protégé et aucun mot de passe n&apos;a été saisi (cliquez sur l&apos;icône du cadenas pour le saisir).</translation>
    </message>
    <message>
        <source>The disk does not accept this file name (a character in it or its length): %1. Choose another output folder or rename the PDF.</source>
        <translation>Le disque n&apos;accepte pas ce nom de fichier (un de ses caractères ou sa longueur) : %1. Choisissez un autre dossier de sortie ou renommez le PDF.</translation>
    </message>
    <message>
        <source>Page %1 could not be drawn: not enough memory. Choose a lower Image Option setting or close other programs.</source>
        <translation>La page %1 n&apos;a pas pu être dessinée : mémoire insuffisante. Choisissez un réglage plus bas dans les Options d&apos;image ou fermez d&apos;autres programmes.</translation>
    </message>
    <message>
        <source>Every name for the output is taken in the folder %1.</source>
        <translation>Tous les noms possibles pour le fichier de sortie sont déjà pris dans le dossier %1.</translation>
    </message>
</context>
<context>
    <name>rezirezu::app::CAboutDlg</name>
    <message>
        <source>About %1</source>
        <translation>À propos de %1</translation>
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
        <translation>Conversion terminée</translation>
    </message>
    <message>
        <source>These files were not converted, or not completely:</source>
        <translation>Ces fichiers n&apos;ont pas été convertis, ou pas entièrement :</translation>
    </message>
</context>
<context>
    <name>rezirezu::app::CConvertFinishedDlg</name>
    <message>
        <source>Conversion finished</source>
        <translation>Conversion terminée</translation>
    </message>
    <message>
        <source>Notice:</source>
        <translation>Avis :</translation>
    </message>
    <message>
        <source>Following files probably contain scanned or image only pages, which don&apos;t have any font and text information. In this case, you may get blank pages.</source>
        <translation>Les fichiers suivants contiennent probablement des pages numérisées ou composées uniquement d&apos;images, sans aucune information de police ni de texte. Dans ce cas, vous risquez d&apos;obtenir des pages vierges.</translation>
    </message>
    <message>
        <source>Please activate OCR in &apos;OCR Option&apos; and try again.</source>
        <translation>Veuillez activer l&apos;OCR dans « Options OCR » et réessayer.</translation>
    </message>
    <message>
        <source>Learn More</source>
        <translation>En savoir plus</translation>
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
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Canceling...</source>
        <translation>Annulation...</translation>
    </message>
    <message>
        <source>Detecting page %1 of %2</source>
        <translation>Détection de la page %1 sur %2</translation>
    </message>
    <message>
        <source>Analyzing page %1 of %2</source>
        <translation>Analyse de la page %1 sur %2</translation>
    </message>
</context>
<context>
    <name>rezirezu::app::CDownloadDlg</name>
    <message>
        <source>Online Update</source>
        <translation>Mise à jour en ligne</translation>
    </message>
    <message>
        <source>New release found!</source>
        <translation>Nouvelle version disponible !</translation>
    </message>
    <message>
        <source>What’s new:</source>
        <translation>Nouveautés :</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>Mettre à jour</translation>
    </message>
    <message>
        <source>Skip this version</source>
        <translation>Ignorer cette version</translation>
    </message>
    <message>
        <source>Remind me later</source>
        <translation>Me le rappeler plus tard</translation>
    </message>
    <message>
        <source>Checking for the latest version...</source>
        <translation>Recherche de la dernière version...</translation>
    </message>
    <message>
        <source>Failed, online upgrade requires Internet access,</source>
        <translation>Échec : la mise à jour en ligne nécessite un accès à Internet,</translation>
    </message>
    <message>
        <source>please check your Internet setting and try again.</source>
        <translation>veuillez vérifier vos paramètres Internet et réessayer.</translation>
    </message>
    <message>
        <source>This is the latest version.</source>
        <translation>Vous disposez de la dernière version.</translation>
    </message>
    <message>
        <source>The update information could not be read.</source>
        <translation>Les informations de mise à jour n&apos;ont pas pu être lues.</translation>
    </message>
</context>
<context>
    <name>rezirezu::app::CExcelOptionDlg</name>
    <message>
        <source>%1 Option</source>
        <translation>Options %1</translation>
    </message>
    <message>
        <source>Table Auto-detection:</source>
        <translation>Détection automatique des tableaux :</translation>
    </message>
    <message>
        <source>Detect tables based on table borders</source>
        <translation>Détecter les tableaux d&apos;après leurs bordures</translation>
    </message>
    <message>
        <source>Detect tables based on data structures</source>
        <translation>Détecter les tableaux d&apos;après la structure des données</translation>
    </message>
    <message>
        <source>Recommended for table with enough borders for detecting tables</source>
        <translation>Recommandé pour les tableaux ayant assez de bordures pour être détectés</translation>
    </message>
    <message>
        <source>Recommended for table with no borders, or table was not detected by option above</source>
        <translation>Recommandé pour les tableaux sans bordures ou non détectés par l&apos;option ci-dessus</translation>
    </message>
    <message>
        <source>Output:</source>
        <translation>Sortie :</translation>
    </message>
    <message>
        <source>Convert all content, including table data and text data</source>
        <translation>Convertir tout le contenu, y compris les données des tableaux et le texte</translation>
    </message>
    <message>
        <source>Convert table areas only</source>
        <translation>Convertir uniquement les zones de tableau</translation>
    </message>
    <message>
        <source>Sheet:</source>
        <translation>Feuille :</translation>
    </message>
    <message>
        <source>Convert the whole document in one sheet</source>
        <translation>Convertir tout le document dans une seule feuille</translation>
    </message>
    <message>
        <source>Convert multiple pages into different sheets</source>
        <translation>Convertir plusieurs pages dans des feuilles distinctes</translation>
    </message>
    <message>
        <source>Format:</source>
        <translation>Mise en forme :</translation>
    </message>
    <message>
        <source>Keep original formatting</source>
        <translation>Conserver la mise en forme d&apos;origine</translation>
    </message>
    <message>
        <source>Keep data without formatting (default)</source>
        <translation>Conserver les données sans mise en forme (par défaut)</translation>
    </message>
    <message>
        <source>* If auto detection is not correct, you can also select table areas and edit as you wish manually, tools are available in built-in PDF Reader.</source>
        <translation>* Si la détection automatique est incorrecte, vous pouvez aussi sélectionner les zones de tableau et les modifier manuellement à votre guise ; les outils se trouvent dans le lecteur PDF intégré.</translation>
    </message>
    <message>
        <source>Apply to all files (Convert to %1 Only)</source>
        <translation>Appliquer à tous les fichiers (conversion en %1 uniquement)</translation>
    </message>
</context>
<context>
    <name>rezirezu::app::CGridTipsDlg</name>
    <message>
        <source>Tips</source>
        <translation>Conseils</translation>
    </message>
    <message>
        <source>In the built-in PDF reader, you can draw table or image areas.</source>
        <translation>Dans le lecteur PDF intégré, vous pouvez tracer des zones de tableau ou d&apos;image.</translation>
    </message>
    <message>
        <source>Table Areas</source>
        <translation>Zones de tableau</translation>
    </message>
    <message>
        <source>Click &apos;Show Table&apos; button, the app will detect table data in current page automatically. If auto detection is not correct, you can mark the table area manually, draw lines for columns and rows, merge or split cells as you wish.</source>
        <translation>Cliquez sur le bouton « Afficher le tableau » : le programme détecte automatiquement les données de tableau de la page actuelle. Si la détection automatique est incorrecte, vous pouvez marquer la zone de tableau manuellement, tracer des lignes pour les colonnes et les rangées, et fusionner ou scinder des cellules à votre guise.</translation>
    </message>
    <message>
        <source>Learn More...</source>
        <translation>En savoir plus...</translation>
    </message>
    <message>
        <source>Image Areas</source>
        <translation>Zones d&apos;image</translation>
    </message>
    <message>
        <source>You can mark image areas.</source>
        <translation>Vous pouvez marquer des zones d&apos;image.</translation>
    </message>
    <message>
        <source>Video tutorial on youtube</source>
        <translation>Tutoriel vidéo sur YouTube</translation>
    </message>
</context>
<context>
    <name>rezirezu::app::CImageOptionDlg</name>
    <message>
        <source>Image Option</source>
        <translation>Options d&apos;image</translation>
    </message>
    <message>
        <source>Resolution:</source>
        <translation>Résolution :</translation>
    </message>
    <message>
        <source>Apply to all files (Convert to images only)</source>
        <translation>Appliquer à tous les fichiers (conversion en images uniquement)</translation>
    </message>
</context>
<context>
    <name>rezirezu::app::CInputPasswordDlg</name>
    <message>
        <source>Input Password</source>
        <translation>Saisir le mot de passe</translation>
    </message>
    <message>
        <source>Password:</source>
        <translation>Mot de passe :</translation>
    </message>
</context>
<context>
    <name>rezirezu::app::CListCtrlEx</name>
    <message>
        <source>Please click lock icon to input user password or ownerpassword</source>
        <translation>Cliquez sur l&apos;icône du cadenas pour saisir le mot de passe utilisateur ou propriétaire</translation>
    </message>
    <message>
        <source>Remove This Item</source>
        <translation>Supprimer cet élément</translation>
    </message>
    <message>
        <source>Clear All Items</source>
        <translation>Effacer tous les éléments</translation>
    </message>
    <message>
        <source>Input Password</source>
        <translation>Saisir le mot de passe</translation>
    </message>
</context>
<context>
    <name>rezirezu::app::COptOutNotice</name>
    <message>
        <source>Notice</source>
        <translation>Avis</translation>
    </message>
    <message>
        <source>You have imported open-password restricted PDF files, please click the lock icon and enter the correct password to continue.</source>
        <translation>Vous avez importé des fichiers PDF protégés par un mot de passe d&apos;ouverture. Cliquez sur l&apos;icône du cadenas et saisissez le mot de passe correct pour continuer.</translation>
    </message>
    <message>
        <source>Do not show this again</source>
        <translation>Ne plus afficher ce message</translation>
    </message>
    <message>
        <source>    Please make sure that table area is correct before you edit the table structures. Once you adjust the table area again, the rows and columns you add will be removed.</source>
        <translation>    Assurez-vous que la zone de tableau est correcte avant de modifier la structure du tableau. Si vous ajustez de nouveau la zone de tableau, les lignes et colonnes ajoutées seront supprimées.</translation>
    </message>
    <message>
        <source>Do not show this again.</source>
        <translation>Ne plus afficher ce message.</translation>
    </message>
</context>
<context>
    <name>rezirezu::app::CPDFPreview</name>
    <message>
        <source>This document is protected by a password. Click the lock icon beside it in the file list and type the password to see its pages.</source>
        <translation>Ce document est protégé par un mot de passe. Cliquez sur l&apos;icône du cadenas à côté de lui dans la liste des fichiers et saisissez le mot de passe pour voir ses pages.</translation>
    </message>
</context>
<context>
    <name>rezirezu::app::CTellvaneDlg</name>
    <message>
        <source>No.</source>
        <translation>N°</translation>
    </message>
    <message>
        <source>File name</source>
        <translation>Nom du fichier</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Taille</translation>
    </message>
    <message>
        <source>Pages</source>
        <translation>Pages</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>État</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Ajouter</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Supprimer</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Effacer</translation>
    </message>
    <message>
        <source>Convert</source>
        <translation>Convertir</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Output Format</source>
        <translation>Format de sortie</translation>
    </message>
    <message>
        <source>Apply to all imported files</source>
        <translation>Appliquer à tous les fichiers importés</translation>
    </message>
    <message>
        <source>Output Setting</source>
        <translation>Paramètres de sortie</translation>
    </message>
    <message>
        <source>OCR Option</source>
        <translation>Options OCR</translation>
    </message>
    <message>
        <source>Option</source>
        <translation>Options</translation>
    </message>
    <message>
        <source>All pages</source>
        <translation>Toutes les pages</translation>
    </message>
    <message>
        <source>Selected particular pages</source>
        <translation>Pages particulières sélectionnées</translation>
    </message>
    <message>
        <source>Invalid</source>
        <translation>Non valide</translation>
    </message>
    <message>
        <source>Output Folder</source>
        <translation>Dossier de sortie</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Ouvrir</translation>
    </message>
    <message>
        <source>Browse</source>
        <translation>Parcourir</translation>
    </message>
    <message>
        <source>Previous page</source>
        <translation>Page précédente</translation>
    </message>
    <message>
        <source>Next page</source>
        <translation>Page suivante</translation>
    </message>
    <message>
        <source>Zoom in</source>
        <translation>Zoom avant</translation>
    </message>
    <message>
        <source>Zoom out</source>
        <translation>Zoom arrière</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Aide</translation>
    </message>
    <message>
        <source>Minimize</source>
        <translation>Réduire</translation>
    </message>
    <message>
        <source>Maximize</source>
        <translation>Agrandir</translation>
    </message>
    <message>
        <source>Restore</source>
        <translation>Restaurer</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>Show table</source>
        <translation>Afficher le tableau</translation>
    </message>
    <message>
        <source>Edit table area</source>
        <translation>Modifier la zone de tableau</translation>
    </message>
    <message>
        <source>Mark image area</source>
        <translation>Marquer une zone d&apos;image</translation>
    </message>
    <message>
        <source>Remove table area</source>
        <translation>Supprimer la zone de tableau</translation>
    </message>
    <message>
        <source>Add horizontal line</source>
        <translation>Ajouter une ligne horizontale</translation>
    </message>
    <message>
        <source>Add vertical line</source>
        <translation>Ajouter une ligne verticale</translation>
    </message>
    <message>
        <source>Remove table line</source>
        <translation>Supprimer la ligne de tableau</translation>
    </message>
    <message>
        <source>Merge cells</source>
        <translation>Fusionner les cellules</translation>
    </message>
    <message>
        <source>Split cell</source>
        <translation>Scinder la cellule</translation>
    </message>
    <message>
        <source>Rotate left</source>
        <translation>Faire pivoter à gauche</translation>
    </message>
    <message>
        <source>Rotate right</source>
        <translation>Faire pivoter à droite</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Langue</translation>
    </message>
    <message>
        <source>Notice</source>
        <translation>Avis</translation>
    </message>
    <message>
        <source>Your primary language has changed. Do you want to restart the program now?</source>
        <translation>Votre langue principale a été modifiée. Voulez-vous redémarrer le programme maintenant ?</translation>
    </message>
    <message>
        <source>Output folder does not exist, please select another one.</source>
        <translation>Le dossier de sortie n&apos;existe pas, veuillez en choisir un autre.</translation>
    </message>
    <message>
        <source>Select Output Folder</source>
        <translation>Choisir le dossier de sortie</translation>
    </message>
    <message>
        <source>Part</source>
        <translation>Partie</translation>
    </message>
    <message>
        <source>The converter could not be started, so nothing can be converted: %1</source>
        <translation>Le convertisseur n&apos;a pas pu démarrer, aucune conversion n&apos;est donc possible : %1</translation>
    </message>
    <message>
        <source>Failed to import the following files: they are not normal PDF files, or they are damaged.</source>
        <translation>Impossible d&apos;importer les fichiers suivants : ce ne sont pas des PDF valides ou ils sont endommagés.</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Erreur</translation>
    </message>
    <message>
        <source>Invalid password, please try again.</source>
        <translation>Mot de passe non valide, veuillez réessayer.</translation>
    </message>
    <message>
        <source>Click &quot;OK&quot; to set as &quot;All Pages&quot;, or click &quot;Cancel&quot; to retype again.</source>
        <translation>Cliquez sur « OK » pour choisir « Toutes les pages », ou sur « Annuler » pour saisir à nouveau.</translation>
    </message>
    <message>
        <source>Zoom In</source>
        <translation>Zoom avant</translation>
    </message>
    <message>
        <source>Zoom Out</source>
        <translation>Zoom arrière</translation>
    </message>
    <message>
        <source>The area template could not be saved: %1</source>
        <translation>Impossible d&apos;enregistrer le modèle de zones : %1</translation>
    </message>
    <message>
        <source>The file is not an area template that can be read; nothing was changed.</source>
        <translation>Ce fichier n&apos;est pas un modèle de zones lisible ; rien n&apos;a été modifié.</translation>
    </message>
    <message>
        <source>Enable auto detection</source>
        <translation>Activer la détection automatique</translation>
    </message>
    <message>
        <source>Disable auto detection</source>
        <translation>Désactiver la détection automatique</translation>
    </message>
    <message>
        <source>Show table areas</source>
        <translation>Afficher les zones de tableau</translation>
    </message>
    <message>
        <source>Current page</source>
        <translation>Page actuelle</translation>
    </message>
    <message>
        <source>Analyze by table border</source>
        <translation>Analyser d&apos;après les bordures du tableau</translation>
    </message>
    <message>
        <source>Analyze by data structure</source>
        <translation>Analyser d&apos;après la structure des données</translation>
    </message>
    <message>
        <source>Analyze by individual data</source>
        <translation>Analyser d&apos;après les données individuelles</translation>
    </message>
    <message>
        <source>Selected area</source>
        <translation>Zone sélectionnée</translation>
    </message>
    <message>
        <source>All areas</source>
        <translation>Toutes les zones</translation>
    </message>
    <message>
        <source>Apply row to all table areas</source>
        <translation>Appliquer la rangée à toutes les zones de tableau</translation>
    </message>
    <message>
        <source>Apply column to all table areas</source>
        <translation>Appliquer la colonne à toutes les zones de tableau</translation>
    </message>
    <message>
        <source>Apply layout to all pages</source>
        <translation>Appliquer la disposition à toutes les pages</translation>
    </message>
    <message>
        <source>Save area template</source>
        <translation>Enregistrer le modèle de zones</translation>
    </message>
    <message>
        <source>Load area template</source>
        <translation>Charger un modèle de zones</translation>
    </message>
    <message>
        <source>Remove areas</source>
        <translation>Supprimer les zones</translation>
    </message>
    <message>
        <source>Technical Support</source>
        <translation>Assistance technique</translation>
    </message>
    <message>
        <source>Visit Product Page</source>
        <translation>Visiter la page du produit</translation>
    </message>
    <message>
        <source>Check for Update...</source>
        <translation>Rechercher des mises à jour...</translation>
    </message>
    <message>
        <source>About %1</source>
        <translation>À propos de %1</translation>
    </message>
    <message>
        <source>%1 could not be opened: the desktop has no program for it.</source>
        <translation>Impossible d&apos;ouvrir %1 : aucun programme du bureau ne le prend en charge.</translation>
    </message>
    <message>
        <source>The converter is not running.</source>
        <translation>Le convertisseur ne fonctionne pas.</translation>
    </message>
    <message>
        <source>The file could not be converted.</source>
        <translation>Le fichier n&apos;a pas pu être converti.</translation>
    </message>
    <message>
        <source>%1 no longer exists: it was moved or deleted.</source>
        <translation>%1 n&apos;existe plus : il a été déplacé ou supprimé.</translation>
    </message>
    <message>
        <source>The output folder needs its full path, starting with &quot;/&quot;: type it in full or select the folder with Browse.</source>
        <translation>Le dossier de sortie doit être indiqué par son chemin complet, commençant par « / » : saisissez-le en entier ou choisissez le dossier avec « Parcourir ».</translation>
    </message>
</context>
<context>
    <name>rezirezu::app::CTextOptionDlg</name>
    <message>
        <source>Text Option</source>
        <translation>Options de texte</translation>
    </message>
    <message>
        <source>Show Page Number</source>
        <translation>Afficher le numéro de page</translation>
    </message>
    <message>
        <source>Apply to all files (Convert to text only)</source>
        <translation>Appliquer à tous les fichiers (conversion en texte uniquement)</translation>
    </message>
</context>
<context>
    <name>rezirezu::app::CUpdateDownloadDlg</name>
    <message>
        <source>Downloading</source>
        <translation>Téléchargement</translation>
    </message>
    <message>
        <source>Current speed:</source>
        <translation>Vitesse actuelle :</translation>
    </message>
    <message>
        <source>Estimated time left:</source>
        <translation>Temps restant estimé :</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Erreur</translation>
    </message>
    <message>
        <source>The update cannot be saved in %1.</source>
        <translation>Impossible d&apos;enregistrer la mise à jour dans %1.</translation>
    </message>
    <message>
        <source>URL error</source>
        <translation>Erreur d&apos;URL</translation>
    </message>
    <message>
        <source>cannot connect to server</source>
        <translation>impossible de se connecter au serveur</translation>
    </message>
    <message>
        <source>Download Status</source>
        <translation>État du téléchargement</translation>
    </message>
    <message>
        <source>The download is larger than the update should be.</source>
        <translation>Le téléchargement est plus volumineux que la mise à jour ne devrait l&apos;être.</translation>
    </message>
    <message>
        <source>The downloaded update is damaged or incomplete. It has been deleted.</source>
        <translation>La mise à jour téléchargée est endommagée ou incomplète. Elle a été supprimée.</translation>
    </message>
    <message>
        <source>The downloaded file is not a Debian package. It has been deleted.</source>
        <translation>Le fichier téléchargé n&apos;est pas un paquet Debian. Il a été supprimé.</translation>
    </message>
    <message>
        <source>The downloaded update cannot be read. It has been deleted.</source>
        <translation>Impossible de lire la mise à jour téléchargée. Elle a été supprimée.</translation>
    </message>
    <message>
        <source>Online Update</source>
        <translation>Mise à jour en ligne</translation>
    </message>
    <message>
        <source>The update has been downloaded and checked. Open it with the package installer now? The program will close.</source>
        <translation>La mise à jour a été téléchargée et vérifiée. L&apos;ouvrir maintenant avec l&apos;installateur de paquets ? Le programme va se fermer.</translation>
    </message>
    <message>
        <source>Cannot start the installer: no program opens Debian packages on this desktop. The checked update is kept as %1 to be installed by other means.</source>
        <translation>Impossible de lancer l&apos;installateur : aucun programme de ce bureau n&apos;ouvre les paquets Debian. La mise à jour vérifiée est conservée sous %1 pour être installée par un autre moyen.</translation>
    </message>
</context>
<context>
    <name>rezirezu::app::EPUBOptionDlg</name>
    <message>
        <source>EPUB Option</source>
        <translation>Options EPUB</translation>
    </message>
    <message>
        <source>Add blank line between paragraphs</source>
        <translation>Ajouter une ligne vide entre les paragraphes</translation>
    </message>
    <message>
        <source>Keep images in EPUB</source>
        <translation>Conserver les images dans l&apos;EPUB</translation>
    </message>
    <message>
        <source>*This option is useful if your PDF has background image in every page.</source>
        <translation>*Cette option est utile si votre PDF comporte une image d&apos;arrière-plan sur chaque page.</translation>
    </message>
    <message>
        <source>Convert table as image</source>
        <translation>Convertir le tableau en image</translation>
    </message>
    <message>
        <source>*Table in PDF can be detected, if it is too complex for EPUB format, you can keep it as image.</source>
        <translation>*Les tableaux du PDF peuvent être détectés ; si un tableau est trop complexe pour le format EPUB, vous pouvez le conserver comme image.</translation>
    </message>
    <message>
        <source>Apply to all files (Convert to EPUB Only)</source>
        <translation>Appliquer à tous les fichiers (conversion en EPUB uniquement)</translation>
    </message>
</context>
<context>
    <name>rezirezu::app::OCROptionDlg</name>
    <message>
        <source>OCR Option</source>
        <translation>Options OCR</translation>
    </message>
    <message>
        <source>Perform OCR</source>
        <translation>Effectuer l&apos;OCR</translation>
    </message>
    <message>
        <source>Language:</source>
        <translation>Langue :</translation>
    </message>
    <message>
        <source>Apply to all imported files.</source>
        <translation>Appliquer à tous les fichiers importés.</translation>
    </message>
    <message>
        <source>Tips</source>
        <translation>Conseils</translation>
    </message>
    <message>
        <source>Please be patient, OCR may take a longer time to process</source>
        <translation>Veuillez patienter, l&apos;OCR peut prendre plus de temps</translation>
    </message>
    <message>
        <source>Improve accuracy by increasing scanning resolution up to 300 dpi or higher</source>
        <translation>Améliorez la précision en augmentant la résolution de numérisation à 300 ppp ou plus</translation>
    </message>
    <message>
        <source>Select picture areas (hold left click and drag an area) before conversion to improve result</source>
        <translation>Sélectionnez des zones d&apos;image (maintenez le clic gauche et faites glisser) avant la conversion pour améliorer le résultat</translation>
    </message>
    <message>
        <source>Rotate pages to the correct orientation can also improve output quality</source>
        <translation>Faire pivoter les pages dans le bon sens peut aussi améliorer la qualité du résultat</translation>
    </message>
    <message>
        <source>Learn More</source>
        <translation>En savoir plus</translation>
    </message>
</context>
</TS>
