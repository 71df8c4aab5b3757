<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="it_IT">
<context>
    <name>CDocItem</name>
    <message>
        <source>Unknown</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Waiting...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Skipped</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Converting...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All Pages</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Dialogs</name>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MessageBoxDialogs</name>
    <message>
        <source>PDF Files (*.pdf)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>rezirezu::app::CAboutDlg</name>
    <message>
        <source>About %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Version %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>rezirezu::app::CConvertFinishedDlg</name>
    <message>
        <source>Conversion finished</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Notice:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Following files probably contain scanned or image only pages, which don&apos;t have any font and text information. In this case, you may get blank pages.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please activate OCR in &apos;OCR Option&apos; and try again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Learn More</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>rezirezu::app::CDlgDetectTable</name>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Detecting page *** of xxx</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Analyzing page *** of xxx</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Canceling...</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>rezirezu::app::CDownloadDlg</name>
    <message>
        <source>Online Update</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New release found!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>What’s new:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Update</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Skip this version</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remind me later</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Checking for the latest version...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed, online upgrade requires Internet access,</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>please check your Internet setting and try again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This is the latest version.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>rezirezu::app::CExcelOptionDlg</name>
    <message>
        <source>%1 Option</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Table Auto-detection:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Detect table base on table borders</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Detect table base on data structures</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Recommeded for table with enough borders for detecting tables</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Recommended for table with no borders, or table was not detected by option above</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Output:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Convert all content, including table data and text data</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Convert table areas only</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sheet:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Convert the whole document in one sheet</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Convert multiple pages into different sheets</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Format:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Keep original formatting</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Keep data without formatting (default)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>* If auto detection is not correct, you can also select table areas and edit as you wish manually, tools are available in built-in PDF Reader.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Apply to all files(Convert to %1 Only)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>rezirezu::app::CGridTipsDlg</name>
    <message>
        <source>Tips</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>In the built-in PDF reader, you can draw table or image areas.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Table Areas</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Click &apos;Show Table&apos; button, the app will detect table data in current page automatically. If auto detection is not correct, you can mark the table area manually, draw lines for columns and rows, merge or split cells as you wish.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Learn More...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Image Areas</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You can mark image areas.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Video tutorial on youtube</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>rezirezu::app::CImageOptionDlg</name>
    <message>
        <source>Image Option</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Resolution:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Apply to all files(Convert to images only)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>rezirezu::app::CInputPasswordDlg</name>
    <message>
        <source>Input Password</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Password:</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>rezirezu::app::CListCtrlEx</name>
    <message>
        <source>Please click lock icon to input user password or ownerpassword</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove This Item</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear All Items</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Input Password</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>rezirezu::app::COptOutNotice</name>
    <message>
        <source>Notice</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You have imported open-password restricted PDF files, please click the lock icon and enter the correct password to continue.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Do not show this again</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>    Please make sure that table area is correct before you edit the table structures. Once you adjust the table area again, the rows and columns you add will be removed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Do not show this again.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>rezirezu::app::CPDFPreview</name>
    <message>
        <source>This document is protected by a password. Click the lock icon beside it in the file list and type the password to see its pages.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>rezirezu::app::CTellvaneDlg</name>
    <message>
        <source>No.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Size</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pages</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Status</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Convert</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Output Format</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Apply to all imported files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Output Setting</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OCR Option</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Option</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All pages</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Seleted particular pages</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invalid</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Output Folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Browse</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Previous page</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Next page</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zoom in</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zoom out</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Help</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Minimize</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Maximize</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Restore</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show table</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit table area</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mark image area</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove table area</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add horizontal line</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add vertical line</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove table line</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Merge cells</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Split cell</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rotate left</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rotate right</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Language</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Notice</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Your primary language has changed. Do you want to restart the program now?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Output folder does not exist, please select another one.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select Output Folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Part</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The converter could not be started, so nothing can be converted: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fail to import the following files, they are not normal PDF or damaged.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invalid password, please try again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Click &quot;OK&quot; to set as &quot;All Pages&quot;, or click &quot;Cancel&quot; to retype again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zoom In</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zoom Out</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The area template could not be saved: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file is not an area template that can be read; nothing was changed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enable auto detection</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Disable auto detection</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show table areas</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Current page</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Analyze by table border</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Analyze by data structure</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Analyze by individual data</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Selected area</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All areas</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Apply row to all table areas</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Apply column to all table areas</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Apply layout to all pages</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save area template</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Load area template</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove areas</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Technical Support</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Visit Product Page</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Check for Update...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>About %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>rezirezu::app::CTextOptionDlg</name>
    <message>
        <source>Text Option</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show Page Number</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Apply to all files (Convert to text only)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>rezirezu::app::CUpdateDownloadDlg</name>
    <message>
        <source>Downloading</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Current speed:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Estimated time left:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The update cannot be saved in %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>URL error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>cannot connect to server</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Download Status</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The download is larger than the update should be.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The downloaded update is damaged or incomplete. It has been deleted.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The downloaded file is not a Debian package. It has been deleted.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The downloaded update cannot be read. It has been deleted.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Online Update</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The update has been downloaded and checked. Open it with the package installer now? The program will close.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot start the installer: no program opens Debian packages on this desktop.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>rezirezu::app::EPUBOptionDlg</name>
    <message>
        <source>EPUB Option</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add blank line between paragraphs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Keep images in EPUB</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>*This option is useful if your PDF has background image in every page.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Convert table as image</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>*Table in PDF can be detected, if it is too complex for EPUB format, you can keep it as image.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Apply to all files(Convert to EPUB Only)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>rezirezu::app::OCROptionDlg</name>
    <message>
        <source>OCR Option</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Perform OCR</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Language:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Apply to all imported files.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tips</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please be patient, OCR may take a longer time to process</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Improve accuracy by increasing scanning resolution up to 300 dpi or higher</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select picture areas (hold left click and drag an area) before conversion to improve result</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rotate pages to the correct orientation can also improve output quality</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Learn More</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
