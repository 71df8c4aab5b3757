<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_TW">
<context>
    <name>AreaNotices</name>
    <message>
        <source>    Please make sure that table area is correct before you edit the table structures. Once you adjust the table area again, the rows and columns you add will be removed.</source>
        <translation>    編輯表格結構之前，請確認表格區域正確。一旦再次調整表格區域，您新增的列和欄將被移除。</translation>
    </message>
    <message>
        <source>Notice</source>
        <translation>提示</translation>
    </message>
    <message>
        <source>Do not show this again.</source>
        <translation>不再顯示。</translation>
    </message>
    <message>
        <source>Template Files</source>
        <translation>範本檔案</translation>
    </message>
    <message>
        <source>    When you choose ‘Detect tables based on data structures’, manually mark table area will not affect output results. Please mark or add table area when you select ‘Detect tables based on table borders’.
    Would you select &apos;Detect tables based on table borders now?&apos;</source>
        <translation>    選擇「根據資料結構偵測表格」時，手動標記的表格區域不會影響輸出結果。請在選擇「根據表格框線偵測表格」時標記或新增表格區域。
    是否現在選擇「根據表格框線偵測表格」？</translation>
    </message>
</context>
<context>
    <name>CDocItem</name>
    <message>
        <source>Unknown</source>
        <translation>未知</translation>
    </message>
    <message>
        <source>Waiting...</source>
        <translation>等待中...</translation>
    </message>
    <message>
        <source>Skipped</source>
        <translation>已略過</translation>
    </message>
    <message>
        <source>Converting...</source>
        <translation>正在轉換...</translation>
    </message>
    <message>
        <source>Failed</source>
        <translation>失敗</translation>
    </message>
    <message>
        <source>All Pages</source>
        <translation>全部頁面</translation>
    </message>
    <message>
        <source>Stopping...</source>
        <translation>正在停止...</translation>
    </message>
</context>
<context>
    <name>CPageViewCache</name>
    <message>
        <source>This page cannot be shown: it is too large to draw at this zoom, or damaged.</source>
        <translation>無法顯示此頁面：在目前的縮放比例下頁面過大，無法繪製，或頁面已損毀。</translation>
    </message>
</context>
<context>
    <name>CUpdateDownloadDlg</name>
    <message>
        <source>Total Progress: %1%</source>
        <translation>總進度：%1%</translation>
    </message>
    <message>
        <source>%1 Kb / S</source>
        <translation>%1 Kb / S</translation>
    </message>
    <message>
        <source>Unknown, (%1 Kb / %2 Kb)</source>
        <translation>未知（%1 Kb / %2 Kb）</translation>
    </message>
    <message>
        <source>%1 minutes %2 seconds</source>
        <translation>%1 分 %2 秒</translation>
    </message>
</context>
<context>
    <name>Dialogs</name>
    <message>
        <source>OK</source>
        <translation>確定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
</context>
<context>
    <name>DownloadOutcome</name>
    <message>
        <source>Read Error ( not support range )</source>
        <translation>讀取錯誤（不支援續傳）</translation>
    </message>
    <message>
        <source>Read Error</source>
        <translation>讀取錯誤</translation>
    </message>
    <message>
        <source>403 error : Forbidden</source>
        <translation>403 錯誤：禁止存取</translation>
    </message>
    <message>
        <source>404 error : Not Found</source>
        <translation>404 錯誤：找不到</translation>
    </message>
    <message>
        <source>407 error : Proxy Authentication Required</source>
        <translation>407 錯誤：需要 Proxy 驗證</translation>
    </message>
    <message>
        <source>Download Error, status code : %1</source>
        <translation>下載錯誤，狀態碼：%1</translation>
    </message>
</context>
<context>
    <name>MessageBoxDialogs</name>
    <message>
        <source>PDF Files (*.pdf)</source>
        <translation>PDF 檔案 (*.pdf)</translation>
    </message>
</context>
<context>
    <name>ReasonText</name>
    <message>
        <source>The system says: %1</source>
        <translation>系統提示：%1</translation>
    </message>
    <message>
        <source>Details (in English): %1</source>
        <translation>詳細資訊（英文）：%1</translation>
    </message>
    <message>
        <source>The PDF library could not start (out of memory?).</source>
        <translation>PDF 程式庫無法啟動（記憶體不足？）。</translation>
    </message>
    <message>
        <source>The file could not be opened for reading: check that it exists and that you may read it.</source>
        <translation>無法開啟檔案以讀取：請確認檔案存在，以及您有權讀取。</translation>
    </message>
    <message>
        <source>The file&apos;s path could not be handed to the PDF library.</source>
        <translation>無法將檔案路徑傳遞給 PDF 程式庫。</translation>
    </message>
    <message>
        <source>The PDF is protected: the password is missing or wrong.</source>
        <translation>此 PDF 受保護：未提供密碼或密碼錯誤。</translation>
    </message>
    <message>
        <source>The file is damaged or is not a PDF.</source>
        <translation>檔案已損毀或不是 PDF 檔案。</translation>
    </message>
    <message>
        <source>This is not a regular file (it is a folder, a device or a pipe), so it cannot be converted.</source>
        <translation>這不是一般檔案（而是資料夾、裝置或管道），因此無法轉換。</translation>
    </message>
    <message>
        <source>No page of this file could be read; it may be damaged.</source>
        <translation>無法讀取此檔案的任何頁面；檔案可能已損毀。</translation>
    </message>
    <message>
        <source>No page is selected.</source>
        <translation>未選取任何頁面。</translation>
    </message>
    <message>
        <source>None of the selected pages exists; pages in the file: %1.</source>
        <translation>所選頁面皆不存在；檔案頁數：%1。</translation>
    </message>
    <message>
        <source>Page %1 is damaged; nothing of it could be read.</source>
        <translation>第 %1 頁已損毀；無法讀取其中任何內容。</translation>
    </message>
    <message>
        <source>No other selected page could be converted either.</source>
        <translation>其他所選頁面也皆無法轉換。</translation>
    </message>
    <message>
        <source>No text was found.</source>
        <translation>找不到文字。</translation>
    </message>
    <message>
        <source>No text was found (turn on OCR for scanned pages).</source>
        <translation>找不到文字（若為掃描頁面，請開啟 OCR）。</translation>
    </message>
    <message>
        <source>This output format cannot be written yet.</source>
        <translation>目前尚無法寫入此輸出格式。</translation>
    </message>
    <message>
        <source>The text recognition could not be started.</source>
        <translation>無法啟動文字辨識。</translation>
    </message>
    <message>
        <source>The output could not be written.</source>
        <translation>無法寫入輸出。</translation>
    </message>
    <message>
        <source>No space left on the disk: %1.</source>
        <translation>磁碟空間不足：%1。</translation>
    </message>
    <message>
        <source>The disk is read-only: %1.</source>
        <translation>磁碟為唯讀：%1。</translation>
    </message>
    <message>
        <source>No permission to write there: %1.</source>
        <translation>無權寫入此處：%1。</translation>
    </message>
    <message>
        <source>The folder does not exist: %1.</source>
        <translation>資料夾不存在：%1。</translation>
    </message>
    <message>
        <source>The output folder is not a folder: %1.</source>
        <translation>輸出資料夾不是資料夾：%1。</translation>
    </message>
    <message>
        <source>The output could not be written: %1.</source>
        <translation>無法寫入輸出：%1。</translation>
    </message>
    <message>
        <source>Page %1 could not be rendered: no space left in the temporary folder %2.</source>
        <translation>無法轉譯第 %1 頁：暫存資料夾 %2 空間不足。</translation>
    </message>
    <message>
        <source>Page %1 could not be rendered: the temporary folder %2 cannot be written.</source>
        <translation>無法轉譯第 %1 頁：無法寫入暫存資料夾 %2。</translation>
    </message>
    <message>
        <source>A picture of page %1 could not be written: no space left in the temporary folder %2.</source>
        <translation>無法寫入第 %1 頁的圖片：暫存資料夾 %2 空間不足。</translation>
    </message>
    <message>
        <source>A picture of page %1 could not be written: the temporary folder %2 cannot be written.</source>
        <translation>無法寫入第 %1 頁的圖片：無法寫入暫存資料夾 %2。</translation>
    </message>
    <message>
        <source>Not enough memory to convert this file.</source>
        <translation>記憶體不足，無法轉換此檔案。</translation>
    </message>
    <message>
        <source>The conversion stopped unexpectedly.</source>
        <translation>轉換意外停止。</translation>
    </message>
    <message>
        <source>The library says: %1</source>
        <translation>程式庫提示：%1</translation>
    </message>
    <message>
        <source>Page %1 does not exist; pages in the file: %2.</source>
        <translation>第 %1 頁不存在；檔案頁數：%2。</translation>
    </message>
    <message>
        <source>Page %1 could not be read; it may be damaged.</source>
        <translation>無法讀取第 %1 頁；該頁可能已損毀。</translation>
    </message>
    <message>
        <source>Page %1 is too large to render at any Image Option setting.</source>
        <translation>第 %1 頁過大，圖像選項中的任何設定都無法轉譯。</translation>
    </message>
    <message>
        <source>Page %1 is too large to render at this resolution; the largest Image Option setting that works for it is %2 % (%3 dpi).</source>
        <translation>第 %1 頁過大，無法以此解析度轉譯；圖像選項中適用於該頁的最大設定為 %2 %（%3 dpi）。</translation>
    </message>
    <message>
        <source>Page %1 is damaged; it is blank in the output.</source>
        <translation>第 %1 頁已損毀；在輸出中為空白頁。</translation>
    </message>
    <message>
        <source>Page %1 is damaged; it is shown in part in the output.</source>
        <translation>第 %1 頁已損毀；在輸出中僅顯示部分內容。</translation>
    </message>
    <message>
        <source>Page %1 could not be rendered for recognition; it is blank in the output.</source>
        <translation>無法轉譯第 %1 頁以進行辨識；在輸出中為空白頁。</translation>
    </message>
    <message>
        <source>Page %1: %2</source>
        <translation>第 %1 頁：%2</translation>
    </message>
    <message>
        <source>Pages left out:</source>
        <translation>遺漏的頁面：</translation>
    </message>
    <message>
        <source>Pages blank or incomplete in the output:</source>
        <translation>輸出中空白或不完整的頁面：</translation>
    </message>
    <message>
        <source>Skipped: the file is protected and no password was entered (click the lock icon to enter it).</source>
        <translation>已略過：此檔案受保護且未輸入密碼（請按一下鎖圖示輸入密碼）。</translation>
    </message>
    <message>
        <source>The disk does not accept this file name (a character in it or its length): %1. Choose another output folder or rename the PDF.</source>
        <translation>磁碟不接受此檔案名稱（其中的某個字元或其長度）：%1。請選擇其他輸出資料夾，或重新命名該 PDF。</translation>
    </message>
    <message>
        <source>Page %1 could not be drawn: not enough memory. Choose a lower Image Option setting or close other programs.</source>
        <translation>記憶體不足，無法繪製第 %1 頁。請在圖像選項中選擇較低的設定，或關閉其他程式。</translation>
    </message>
    <message>
        <source>Every name for the output is taken in the folder %1.</source>
        <translation>資料夾 %1 中輸出檔案的所有名稱均已被佔用。</translation>
    </message>
</context>
<context>
    <name>rezirezu::app::CAboutDlg</name>
    <message>
        <source>About %1</source>
        <translation>關於 %1</translation>
    </message>
    <message>
        <source>Version %1</source>
        <translation>版本 %1</translation>
    </message>
</context>
<context>
    <name>rezirezu::app::CConversionProblemsDlg</name>
    <message>
        <source>Conversion finished</source>
        <translation>轉換完成</translation>
    </message>
    <message>
        <source>These files were not converted, or not completely:</source>
        <translation>以下檔案未轉換或未完全轉換：</translation>
    </message>
</context>
<context>
    <name>rezirezu::app::CConvertFinishedDlg</name>
    <message>
        <source>Conversion finished</source>
        <translation>轉換完成</translation>
    </message>
    <message>
        <source>Notice:</source>
        <translation>提示：</translation>
    </message>
    <message>
        <source>Following files probably contain scanned or image only pages, which don&apos;t have any font and text information. In this case, you may get blank pages.</source>
        <translation>以下檔案可能包含掃描頁面或純圖像頁面，沒有任何字型和文字資訊。在這種情況下，您可能會得到空白頁面。</translation>
    </message>
    <message>
        <source>Please activate OCR in &apos;OCR Option&apos; and try again.</source>
        <translation>請在「OCR 選項」中啟用 OCR，然後重試。</translation>
    </message>
    <message>
        <source>Learn More</source>
        <translation>了解更多</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>確定</translation>
    </message>
</context>
<context>
    <name>rezirezu::app::CDlgDetectTable</name>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Canceling...</source>
        <translation>正在取消...</translation>
    </message>
    <message>
        <source>Detecting page %1 of %2</source>
        <translation>正在偵測第 %1 頁，共 %2 頁</translation>
    </message>
    <message>
        <source>Analyzing page %1 of %2</source>
        <translation>正在分析第 %1 頁，共 %2 頁</translation>
    </message>
</context>
<context>
    <name>rezirezu::app::CDownloadDlg</name>
    <message>
        <source>Online Update</source>
        <translation>線上更新</translation>
    </message>
    <message>
        <source>New release found!</source>
        <translation>發現新版本！</translation>
    </message>
    <message>
        <source>What’s new:</source>
        <translation>更新內容：</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>更新</translation>
    </message>
    <message>
        <source>Skip this version</source>
        <translation>略過此版本</translation>
    </message>
    <message>
        <source>Remind me later</source>
        <translation>稍後提醒我</translation>
    </message>
    <message>
        <source>Checking for the latest version...</source>
        <translation>正在檢查最新版本...</translation>
    </message>
    <message>
        <source>Failed, online upgrade requires Internet access,</source>
        <translation>失敗，線上更新需要連線網際網路，</translation>
    </message>
    <message>
        <source>please check your Internet setting and try again.</source>
        <translation>請檢查您的網路設定，然後重試。</translation>
    </message>
    <message>
        <source>This is the latest version.</source>
        <translation>目前已是最新版本。</translation>
    </message>
    <message>
        <source>The update information could not be read.</source>
        <translation>無法讀取更新資訊。</translation>
    </message>
</context>
<context>
    <name>rezirezu::app::CExcelOptionDlg</name>
    <message>
        <source>%1 Option</source>
        <translation>%1 選項</translation>
    </message>
    <message>
        <source>Table Auto-detection:</source>
        <translation>表格自動偵測：</translation>
    </message>
    <message>
        <source>Detect tables based on table borders</source>
        <translation>根據表格框線偵測表格</translation>
    </message>
    <message>
        <source>Detect tables based on data structures</source>
        <translation>根據資料結構偵測表格</translation>
    </message>
    <message>
        <source>Recommended for table with enough borders for detecting tables</source>
        <translation>建議用於框線足以偵測表格的表格</translation>
    </message>
    <message>
        <source>Recommended for table with no borders, or table was not detected by option above</source>
        <translation>建議用於無框線的表格，或上述選項未能偵測到的表格</translation>
    </message>
    <message>
        <source>Output:</source>
        <translation>輸出：</translation>
    </message>
    <message>
        <source>Convert all content, including table data and text data</source>
        <translation>轉換全部內容，包括表格資料和文字資料</translation>
    </message>
    <message>
        <source>Convert table areas only</source>
        <translation>僅轉換表格區域</translation>
    </message>
    <message>
        <source>Sheet:</source>
        <translation>工作表：</translation>
    </message>
    <message>
        <source>Convert the whole document in one sheet</source>
        <translation>將整份文件轉換到一個工作表中</translation>
    </message>
    <message>
        <source>Convert multiple pages into different sheets</source>
        <translation>將多個頁面轉換到不同的工作表中</translation>
    </message>
    <message>
        <source>Format:</source>
        <translation>格式：</translation>
    </message>
    <message>
        <source>Keep original formatting</source>
        <translation>保留原始格式</translation>
    </message>
    <message>
        <source>Keep data without formatting (default)</source>
        <translation>僅保留資料，不保留格式（預設）</translation>
    </message>
    <message>
        <source>* If auto detection is not correct, you can also select table areas and edit as you wish manually, tools are available in built-in PDF Reader.</source>
        <translation>* 如果自動偵測不正確，您也可以手動選擇表格區域並隨意編輯，相關工具位於內建 PDF 閱讀器中。</translation>
    </message>
    <message>
        <source>Apply to all files (Convert to %1 Only)</source>
        <translation>套用到所有檔案（僅限轉換為 %1）</translation>
    </message>
</context>
<context>
    <name>rezirezu::app::CGridTipsDlg</name>
    <message>
        <source>Tips</source>
        <translation>提示</translation>
    </message>
    <message>
        <source>In the built-in PDF reader, you can draw table or image areas.</source>
        <translation>在內建 PDF 閱讀器中，您可以繪製表格區域或圖像區域。</translation>
    </message>
    <message>
        <source>Table Areas</source>
        <translation>表格區域</translation>
    </message>
    <message>
        <source>Click &apos;Show Table&apos; button, the app will detect table data in current page automatically. If auto detection is not correct, you can mark the table area manually, draw lines for columns and rows, merge or split cells as you wish.</source>
        <translation>按一下「顯示表格」按鈕，程式將自動偵測目前頁面中的表格資料。如果自動偵測不正確，您可以手動標記表格區域，為欄和列繪製線條，並隨意合併或分割儲存格。</translation>
    </message>
    <message>
        <source>Learn More...</source>
        <translation>了解更多...</translation>
    </message>
    <message>
        <source>Image Areas</source>
        <translation>圖像區域</translation>
    </message>
    <message>
        <source>You can mark image areas.</source>
        <translation>您可以標記圖像區域。</translation>
    </message>
    <message>
        <source>Video tutorial on youtube</source>
        <translation>YouTube 影片教學</translation>
    </message>
</context>
<context>
    <name>rezirezu::app::CImageOptionDlg</name>
    <message>
        <source>Image Option</source>
        <translation>圖像選項</translation>
    </message>
    <message>
        <source>Resolution:</source>
        <translation>解析度：</translation>
    </message>
    <message>
        <source>Apply to all files (Convert to images only)</source>
        <translation>套用到所有檔案（僅限轉換為圖像）</translation>
    </message>
</context>
<context>
    <name>rezirezu::app::CInputPasswordDlg</name>
    <message>
        <source>Input Password</source>
        <translation>輸入密碼</translation>
    </message>
    <message>
        <source>Password:</source>
        <translation>密碼：</translation>
    </message>
</context>
<context>
    <name>rezirezu::app::CListCtrlEx</name>
    <message>
        <source>Please click lock icon to input user password or ownerpassword</source>
        <translation>請按一下鎖圖示以輸入使用者密碼或擁有者密碼</translation>
    </message>
    <message>
        <source>Remove This Item</source>
        <translation>移除此項</translation>
    </message>
    <message>
        <source>Clear All Items</source>
        <translation>清除所有項目</translation>
    </message>
    <message>
        <source>Input Password</source>
        <translation>輸入密碼</translation>
    </message>
</context>
<context>
    <name>rezirezu::app::COptOutNotice</name>
    <message>
        <source>Notice</source>
        <translation>提示</translation>
    </message>
    <message>
        <source>You have imported open-password restricted PDF files, please click the lock icon and enter the correct password to continue.</source>
        <translation>您匯入了受開啟密碼保護的 PDF 檔案，請按一下鎖圖示並輸入正確的密碼以繼續。</translation>
    </message>
    <message>
        <source>Do not show this again</source>
        <translation>不再顯示</translation>
    </message>
    <message>
        <source>    Please make sure that table area is correct before you edit the table structures. Once you adjust the table area again, the rows and columns you add will be removed.</source>
        <translation>    編輯表格結構之前，請確認表格區域正確。一旦再次調整表格區域，您新增的列和欄將被移除。</translation>
    </message>
    <message>
        <source>Do not show this again.</source>
        <translation>不再顯示。</translation>
    </message>
</context>
<context>
    <name>rezirezu::app::CPDFPreview</name>
    <message>
        <source>This document is protected by a password. Click the lock icon beside it in the file list and type the password to see its pages.</source>
        <translation>此文件受密碼保護。請按一下檔案清單中其旁邊的鎖圖示並輸入密碼，以檢視其頁面。</translation>
    </message>
</context>
<context>
    <name>rezirezu::app::CTellvaneDlg</name>
    <message>
        <source>No.</source>
        <translation>序號</translation>
    </message>
    <message>
        <source>File name</source>
        <translation>檔案名稱</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>大小</translation>
    </message>
    <message>
        <source>Pages</source>
        <translation>頁數</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>狀態</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>新增</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>移除</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>清除</translation>
    </message>
    <message>
        <source>Convert</source>
        <translation>轉換</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Output Format</source>
        <translation>輸出格式</translation>
    </message>
    <message>
        <source>Apply to all imported files</source>
        <translation>套用到所有匯入的檔案</translation>
    </message>
    <message>
        <source>Output Setting</source>
        <translation>輸出設定</translation>
    </message>
    <message>
        <source>OCR Option</source>
        <translation>OCR 選項</translation>
    </message>
    <message>
        <source>Option</source>
        <translation>選項</translation>
    </message>
    <message>
        <source>All pages</source>
        <translation>全部頁面</translation>
    </message>
    <message>
        <source>Selected particular pages</source>
        <translation>選定的特定頁面</translation>
    </message>
    <message>
        <source>Invalid</source>
        <translation>無效</translation>
    </message>
    <message>
        <source>Output Folder</source>
        <translation>輸出資料夾</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>開啟</translation>
    </message>
    <message>
        <source>Browse</source>
        <translation>瀏覽</translation>
    </message>
    <message>
        <source>Previous page</source>
        <translation>上一頁</translation>
    </message>
    <message>
        <source>Next page</source>
        <translation>下一頁</translation>
    </message>
    <message>
        <source>Zoom in</source>
        <translation>放大</translation>
    </message>
    <message>
        <source>Zoom out</source>
        <translation>縮小</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>說明</translation>
    </message>
    <message>
        <source>Minimize</source>
        <translation>最小化</translation>
    </message>
    <message>
        <source>Maximize</source>
        <translation>最大化</translation>
    </message>
    <message>
        <source>Restore</source>
        <translation>還原</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>關閉</translation>
    </message>
    <message>
        <source>Show table</source>
        <translation>顯示表格</translation>
    </message>
    <message>
        <source>Edit table area</source>
        <translation>編輯表格區域</translation>
    </message>
    <message>
        <source>Mark image area</source>
        <translation>標記圖像區域</translation>
    </message>
    <message>
        <source>Remove table area</source>
        <translation>移除表格區域</translation>
    </message>
    <message>
        <source>Add horizontal line</source>
        <translation>新增水平線</translation>
    </message>
    <message>
        <source>Add vertical line</source>
        <translation>新增垂直線</translation>
    </message>
    <message>
        <source>Remove table line</source>
        <translation>移除表格線</translation>
    </message>
    <message>
        <source>Merge cells</source>
        <translation>合併儲存格</translation>
    </message>
    <message>
        <source>Split cell</source>
        <translation>分割儲存格</translation>
    </message>
    <message>
        <source>Rotate left</source>
        <translation>向左旋轉</translation>
    </message>
    <message>
        <source>Rotate right</source>
        <translation>向右旋轉</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>語言</translation>
    </message>
    <message>
        <source>Notice</source>
        <translation>提示</translation>
    </message>
    <message>
        <source>Your primary language has changed. Do you want to restart the program now?</source>
        <translation>您的主要語言已變更。是否立即重新啟動程式？</translation>
    </message>
    <message>
        <source>Output folder does not exist, please select another one.</source>
        <translation>輸出資料夾不存在，請選擇其他資料夾。</translation>
    </message>
    <message>
        <source>Select Output Folder</source>
        <translation>選擇輸出資料夾</translation>
    </message>
    <message>
        <source>Part</source>
        <translation>部分</translation>
    </message>
    <message>
        <source>The converter could not be started, so nothing can be converted: %1</source>
        <translation>無法啟動轉換器，因此無法進行任何轉換：%1</translation>
    </message>
    <message>
        <source>Failed to import the following files: they are not normal PDF files, or they are damaged.</source>
        <translation>無法匯入以下檔案，它們不是正常的 PDF 檔案或已損毀。</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>錯誤</translation>
    </message>
    <message>
        <source>Invalid password, please try again.</source>
        <translation>密碼無效，請重試。</translation>
    </message>
    <message>
        <source>Click &quot;OK&quot; to set as &quot;All Pages&quot;, or click &quot;Cancel&quot; to retype again.</source>
        <translation>按一下「確定」設為「全部頁面」，或按一下「取消」重新輸入。</translation>
    </message>
    <message>
        <source>Zoom In</source>
        <translation>放大</translation>
    </message>
    <message>
        <source>Zoom Out</source>
        <translation>縮小</translation>
    </message>
    <message>
        <source>The area template could not be saved: %1</source>
        <translation>無法儲存區域範本：%1</translation>
    </message>
    <message>
        <source>The file is not an area template that can be read; nothing was changed.</source>
        <translation>該檔案不是可讀取的區域範本，未做任何變更。</translation>
    </message>
    <message>
        <source>Enable auto detection</source>
        <translation>啟用自動偵測</translation>
    </message>
    <message>
        <source>Disable auto detection</source>
        <translation>停用自動偵測</translation>
    </message>
    <message>
        <source>Show table areas</source>
        <translation>顯示表格區域</translation>
    </message>
    <message>
        <source>Current page</source>
        <translation>目前頁面</translation>
    </message>
    <message>
        <source>Analyze by table border</source>
        <translation>依表格框線分析</translation>
    </message>
    <message>
        <source>Analyze by data structure</source>
        <translation>依資料結構分析</translation>
    </message>
    <message>
        <source>Analyze by individual data</source>
        <translation>依個別資料分析</translation>
    </message>
    <message>
        <source>Selected area</source>
        <translation>選定區域</translation>
    </message>
    <message>
        <source>All areas</source>
        <translation>全部區域</translation>
    </message>
    <message>
        <source>Apply row to all table areas</source>
        <translation>將列套用到所有表格區域</translation>
    </message>
    <message>
        <source>Apply column to all table areas</source>
        <translation>將欄套用到所有表格區域</translation>
    </message>
    <message>
        <source>Apply layout to all pages</source>
        <translation>將版面配置套用到所有頁面</translation>
    </message>
    <message>
        <source>Save area template</source>
        <translation>儲存區域範本</translation>
    </message>
    <message>
        <source>Load area template</source>
        <translation>載入區域範本</translation>
    </message>
    <message>
        <source>Remove areas</source>
        <translation>移除區域</translation>
    </message>
    <message>
        <source>Technical Support</source>
        <translation>技術支援</translation>
    </message>
    <message>
        <source>Visit Product Page</source>
        <translation>造訪產品頁面</translation>
    </message>
    <message>
        <source>Check for Update...</source>
        <translation>檢查更新...</translation>
    </message>
    <message>
        <source>About %1</source>
        <translation>關於 %1</translation>
    </message>
    <message>
        <source>%1 could not be opened: the desktop has no program for it.</source>
        <translation>無法開啟 %1：桌面沒有可開啟它的程式。</translation>
    </message>
    <message>
        <source>The converter is not running.</source>
        <translation>轉換器未執行。</translation>
    </message>
    <message>
        <source>The file could not be converted.</source>
        <translation>無法轉換該檔案。</translation>
    </message>
    <message>
        <source>%1 no longer exists: it was moved or deleted.</source>
        <translation>%1 已不存在：它已被移動或刪除。</translation>
    </message>
    <message>
        <source>The output folder needs its full path, starting with &quot;/&quot;: type it in full or select the folder with Browse.</source>
        <translation>輸出資料夾需要完整路徑，以「/」開頭：請輸入完整路徑，或用「瀏覽」選擇資料夾。</translation>
    </message>
</context>
<context>
    <name>rezirezu::app::CTextOptionDlg</name>
    <message>
        <source>Text Option</source>
        <translation>文字選項</translation>
    </message>
    <message>
        <source>Show Page Number</source>
        <translation>顯示頁碼</translation>
    </message>
    <message>
        <source>Apply to all files (Convert to text only)</source>
        <translation>套用到所有檔案（僅限轉換為文字）</translation>
    </message>
</context>
<context>
    <name>rezirezu::app::CUpdateDownloadDlg</name>
    <message>
        <source>Downloading</source>
        <translation>正在下載</translation>
    </message>
    <message>
        <source>Current speed:</source>
        <translation>目前速度：</translation>
    </message>
    <message>
        <source>Estimated time left:</source>
        <translation>預估剩餘時間：</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>錯誤</translation>
    </message>
    <message>
        <source>The update cannot be saved in %1.</source>
        <translation>無法將更新儲存到 %1。</translation>
    </message>
    <message>
        <source>URL error</source>
        <translation>URL 錯誤</translation>
    </message>
    <message>
        <source>cannot connect to server</source>
        <translation>無法連線到伺服器</translation>
    </message>
    <message>
        <source>Download Status</source>
        <translation>下載狀態</translation>
    </message>
    <message>
        <source>The download is larger than the update should be.</source>
        <translation>下載內容大於更新應有的大小。</translation>
    </message>
    <message>
        <source>The downloaded update is damaged or incomplete. It has been deleted.</source>
        <translation>下載的更新已損毀或不完整，已將其刪除。</translation>
    </message>
    <message>
        <source>The downloaded file is not a Debian package. It has been deleted.</source>
        <translation>下載的檔案不是 Debian 套件，已將其刪除。</translation>
    </message>
    <message>
        <source>The downloaded update cannot be read. It has been deleted.</source>
        <translation>無法讀取下載的更新，已將其刪除。</translation>
    </message>
    <message>
        <source>Online Update</source>
        <translation>線上更新</translation>
    </message>
    <message>
        <source>The update has been downloaded and checked. Open it with the package installer now? The program will close.</source>
        <translation>更新已下載並通過驗證。是否立即使用套件安裝程式開啟？程式將關閉。</translation>
    </message>
    <message>
        <source>Cannot start the installer: no program opens Debian packages on this desktop. The checked update is kept as %1 to be installed by other means.</source>
        <translation>無法啟動安裝程式：此桌面上沒有可開啟 Debian 套件的程式。已檢查的更新保留為 %1，可用其他方式安裝。</translation>
    </message>
</context>
<context>
    <name>rezirezu::app::EPUBOptionDlg</name>
    <message>
        <source>EPUB Option</source>
        <translation>EPUB 選項</translation>
    </message>
    <message>
        <source>Add blank line between paragraphs</source>
        <translation>在段落之間新增空行</translation>
    </message>
    <message>
        <source>Keep images in EPUB</source>
        <translation>在 EPUB 中保留圖像</translation>
    </message>
    <message>
        <source>*This option is useful if your PDF has background image in every page.</source>
        <translation>*如果您的 PDF 每頁都有背景圖像，此選項很有用。</translation>
    </message>
    <message>
        <source>Convert table as image</source>
        <translation>將表格轉換為圖像</translation>
    </message>
    <message>
        <source>*Table in PDF can be detected, if it is too complex for EPUB format, you can keep it as image.</source>
        <translation>*可以偵測 PDF 中的表格；如果表格對於 EPUB 格式過於複雜，可以將其保留為圖像。</translation>
    </message>
    <message>
        <source>Apply to all files (Convert to EPUB Only)</source>
        <translation>套用到所有檔案（僅限轉換為 EPUB）</translation>
    </message>
</context>
<context>
    <name>rezirezu::app::OCROptionDlg</name>
    <message>
        <source>OCR Option</source>
        <translation>OCR 選項</translation>
    </message>
    <message>
        <source>Perform OCR</source>
        <translation>執行 OCR</translation>
    </message>
    <message>
        <source>Language:</source>
        <translation>語言：</translation>
    </message>
    <message>
        <source>Apply to all imported files.</source>
        <translation>套用到所有匯入的檔案。</translation>
    </message>
    <message>
        <source>Tips</source>
        <translation>提示</translation>
    </message>
    <message>
        <source>Please be patient, OCR may take a longer time to process</source>
        <translation>請耐心等候，OCR 處理可能需要較長時間</translation>
    </message>
    <message>
        <source>Improve accuracy by increasing scanning resolution up to 300 dpi or higher</source>
        <translation>將掃描解析度提高到 300 dpi 或更高，可提高辨識準確率</translation>
    </message>
    <message>
        <source>Select picture areas (hold left click and drag an area) before conversion to improve result</source>
        <translation>轉換前選擇圖片區域（按住滑鼠左鍵並拖曳出一個區域），可改善結果</translation>
    </message>
    <message>
        <source>Rotate pages to the correct orientation can also improve output quality</source>
        <translation>將頁面旋轉到正確方向也可以提高輸出品質</translation>
    </message>
    <message>
        <source>Learn More</source>
        <translation>了解更多</translation>
    </message>
</context>
</TS>
