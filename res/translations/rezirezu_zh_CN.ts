<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>AreaNotices</name>
    <message>
        <source>    Please make sure that table area is correct before you edit the table structures. Once you adjust the table area again, the rows and columns you add will be removed.</source>
        <translation>    编辑表格结构之前，请确保表格区域正确。一旦再次调整表格区域，您添加的行和列将被移除。</translation>
    </message>
    <message>
        <source>Notice</source>
        <translation>提示</translation>
    </message>
    <message>
        <source>Do not show this again.</source>
        <translation>不再显示。</translation>
    </message>
    <message>
        <source>Template Files</source>
        <translation>模板文件</translation>
    </message>
    <message>
        <source>    When you choose ‘Detect tables based on data structures’, manually mark table area will not affect output results. Please mark or add table area when you select ‘Detect tables based on table borders’.
    Would you select &apos;Detect tables based on table borders now?&apos;</source>
        <translation>    选择“根据数据结构检测表格”时，手动标记的表格区域不会影响输出结果。请在选择“根据表格边框检测表格”时标记或添加表格区域。
    是否现在选择“根据表格边框检测表格”？</translation>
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
        <translation>已跳过</translation>
    </message>
    <message>
        <source>Converting...</source>
        <translation>正在转换...</translation>
    </message>
    <message>
        <source>Failed</source>
        <translation>失败</translation>
    </message>
    <message>
        <source>All Pages</source>
        <translation>全部页面</translation>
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
        <translation>无法显示此页面：在当前缩放比例下页面过大，无法绘制，或页面已损坏。</translation>
    </message>
</context>
<context>
    <name>CUpdateDownloadDlg</name>
    <message>
        <source>Total Progress: %1%</source>
        <translation>总进度：%1%</translation>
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
        <translation>确定</translation>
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
        <translation>读取错误（不支持断点续传）</translation>
    </message>
    <message>
        <source>Read Error</source>
        <translation>读取错误</translation>
    </message>
    <message>
        <source>403 error : Forbidden</source>
        <translation>403 错误：禁止访问</translation>
    </message>
    <message>
        <source>404 error : Not Found</source>
        <translation>404 错误：未找到</translation>
    </message>
    <message>
        <source>407 error : Proxy Authentication Required</source>
        <translation>407 错误：需要代理身份验证</translation>
    </message>
    <message>
        <source>Download Error, status code : %1</source>
        <translation>下载错误，状态码：%1</translation>
    </message>
</context>
<context>
    <name>MessageBoxDialogs</name>
    <message>
        <source>PDF Files (*.pdf)</source>
        <translation>PDF 文件 (*.pdf)</translation>
    </message>
</context>
<context>
    <name>ReasonText</name>
    <message>
        <source>The system says: %1</source>
        <translation>系统提示：%1</translation>
    </message>
    <message>
        <source>Details (in English): %1</source>
        <translation>详细信息（英文）：%1</translation>
    </message>
    <message>
        <source>The PDF library could not start (out of memory?).</source>
        <translation>PDF 库无法启动（内存不足？）。</translation>
    </message>
    <message>
        <source>The file could not be opened for reading: check that it exists and that you may read it.</source>
        <translation>无法打开文件进行读取：请检查文件是否存在，以及您是否有权读取。</translation>
    </message>
    <message>
        <source>The file&apos;s path could not be handed to the PDF library.</source>
        <translation>无法将文件路径传递给 PDF 库。</translation>
    </message>
    <message>
        <source>The PDF is protected: the password is missing or wrong.</source>
        <translation>该 PDF 受保护：密码缺失或错误。</translation>
    </message>
    <message>
        <source>The file is damaged or is not a PDF.</source>
        <translation>文件已损坏或不是 PDF 文件。</translation>
    </message>
    <message>
        <source>This is not a regular file (it is a folder, a device or a pipe), so it cannot be converted.</source>
        <translation>这不是普通文件（而是文件夹、设备或管道），因此无法转换。</translation>
    </message>
    <message>
        <source>No page of this file could be read; it may be damaged.</source>
        <translation>无法读取此文件的任何页面；文件可能已损坏。</translation>
    </message>
    <message>
        <source>No page is selected.</source>
        <translation>未选择任何页面。</translation>
    </message>
    <message>
        <source>None of the selected pages exists; pages in the file: %1.</source>
        <translation>所选页面均不存在；文件页数：%1。</translation>
    </message>
    <message>
        <source>Page %1 is damaged; nothing of it could be read.</source>
        <translation>第 %1 页已损坏；无法读取其中任何内容。</translation>
    </message>
    <message>
        <source>No other selected page could be converted either.</source>
        <translation>其他所选页面也均无法转换。</translation>
    </message>
    <message>
        <source>No text was found.</source>
        <translation>未找到文本。</translation>
    </message>
    <message>
        <source>No text was found (turn on OCR for scanned pages).</source>
        <translation>未找到文本（对于扫描的页面，请开启 OCR）。</translation>
    </message>
    <message>
        <source>This output format cannot be written yet.</source>
        <translation>暂时无法写入此输出格式。</translation>
    </message>
    <message>
        <source>The text recognition could not be started.</source>
        <translation>无法启动文本识别。</translation>
    </message>
    <message>
        <source>The output could not be written.</source>
        <translation>无法写入输出。</translation>
    </message>
    <message>
        <source>No space left on the disk: %1.</source>
        <translation>磁盘空间不足：%1。</translation>
    </message>
    <message>
        <source>The disk is read-only: %1.</source>
        <translation>磁盘为只读：%1。</translation>
    </message>
    <message>
        <source>No permission to write there: %1.</source>
        <translation>无权在此处写入：%1。</translation>
    </message>
    <message>
        <source>The folder does not exist: %1.</source>
        <translation>文件夹不存在：%1。</translation>
    </message>
    <message>
        <source>The output folder is not a folder: %1.</source>
        <translation>输出文件夹不是文件夹：%1。</translation>
    </message>
    <message>
        <source>The output could not be written: %1.</source>
        <translation>无法写入输出：%1。</translation>
    </message>
    <message>
        <source>Page %1 could not be rendered: no space left in the temporary folder %2.</source>
        <translation>无法渲染第 %1 页：临时文件夹 %2 空间不足。</translation>
    </message>
    <message>
        <source>Page %1 could not be rendered: the temporary folder %2 cannot be written.</source>
        <translation>无法渲染第 %1 页：无法写入临时文件夹 %2。</translation>
    </message>
    <message>
        <source>A picture of page %1 could not be written: no space left in the temporary folder %2.</source>
        <translation>无法写入第 %1 页的图片：临时文件夹 %2 空间不足。</translation>
    </message>
    <message>
        <source>A picture of page %1 could not be written: the temporary folder %2 cannot be written.</source>
        <translation>无法写入第 %1 页的图片：无法写入临时文件夹 %2。</translation>
    </message>
    <message>
        <source>Not enough memory to convert this file.</source>
        <translation>内存不足，无法转换此文件。</translation>
    </message>
    <message>
        <source>The conversion stopped unexpectedly.</source>
        <translation>转换意外停止。</translation>
    </message>
    <message>
        <source>The library says: %1</source>
        <translation>库提示：%1</translation>
    </message>
    <message>
        <source>Page %1 does not exist; pages in the file: %2.</source>
        <translation>第 %1 页不存在；文件页数：%2。</translation>
    </message>
    <message>
        <source>Page %1 could not be read; it may be damaged.</source>
        <translation>无法读取第 %1 页；该页可能已损坏。</translation>
    </message>
    <message>
        <source>Page %1 is too large to render at any Image Option setting.</source>
        <translation>第 %1 页过大，图像选项中的任何设置都无法渲染。</translation>
    </message>
    <message>
        <source>Page %1 is too large to render at this resolution; the largest Image Option setting that works for it is %2 % (%3 dpi).</source>
        <translation>第 %1 页过大，无法以此分辨率渲染；图像选项中适用于该页的最大设置为 %2 %（%3 dpi）。</translation>
    </message>
    <message>
        <source>Page %1 is damaged; it is blank in the output.</source>
        <translation>第 %1 页已损坏；在输出中为空白页。</translation>
    </message>
    <message>
        <source>Page %1 is damaged; it is shown in part in the output.</source>
        <translation>第 %1 页已损坏；在输出中仅显示部分内容。</translation>
    </message>
    <message>
        <source>Page %1 could not be rendered for recognition; it is blank in the output.</source>
        <translation>无法渲染第 %1 页以进行识别；在输出中为空白页。</translation>
    </message>
    <message>
        <source>Page %1: %2</source>
        <translation>第 %1 页：%2</translation>
    </message>
    <message>
        <source>Pages left out:</source>
        <translation>遗漏的页面：</translation>
    </message>
    <message>
        <source>Pages blank or incomplete in the output:</source>
        <translation>输出中空白或不完整的页面：</translation>
    </message>
    <message>
        <source>Skipped: the file is protected and no password was entered (click the lock icon to enter it).</source>
        <translation>已跳过：该文件受保护且未输入密码（请点击锁图标输入密码）。</translation>
    </message>
    <message>
        <source>The disk does not accept this file name (a character in it or its length): %1. Choose another output folder or rename the PDF.</source>
        <translation>磁盘不接受此文件名（其中的某个字符或其长度）：%1。请选择其他输出文件夹，或重命名该 PDF。</translation>
    </message>
    <message>
        <source>Page %1 could not be drawn: not enough memory. Choose a lower Image Option setting or close other programs.</source>
        <translation>内存不足，无法绘制第 %1 页。请在图像选项中选择较低的设置，或关闭其他程序。</translation>
    </message>
    <message>
        <source>Every name for the output is taken in the folder %1.</source>
        <translation>文件夹 %1 中输出文件的所有名称均已被占用。</translation>
    </message>
</context>
<context>
    <name>rezirezu::app::CAboutDlg</name>
    <message>
        <source>About %1</source>
        <translation>关于 %1</translation>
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
        <translation>转换完成</translation>
    </message>
    <message>
        <source>These files were not converted, or not completely:</source>
        <translation>以下文件未转换或未完全转换：</translation>
    </message>
</context>
<context>
    <name>rezirezu::app::CConvertFinishedDlg</name>
    <message>
        <source>Conversion finished</source>
        <translation>转换完成</translation>
    </message>
    <message>
        <source>Notice:</source>
        <translation>提示：</translation>
    </message>
    <message>
        <source>Following files probably contain scanned or image only pages, which don&apos;t have any font and text information. In this case, you may get blank pages.</source>
        <translation>以下文件可能包含扫描页面或纯图像页面，没有任何字体和文本信息。在这种情况下，您可能会得到空白页面。</translation>
    </message>
    <message>
        <source>Please activate OCR in &apos;OCR Option&apos; and try again.</source>
        <translation>请在“OCR 选项”中启用 OCR，然后重试。</translation>
    </message>
    <message>
        <source>Learn More</source>
        <translation>了解更多</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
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
        <translation>正在检测第 %1 页，共 %2 页</translation>
    </message>
    <message>
        <source>Analyzing page %1 of %2</source>
        <translation>正在分析第 %1 页，共 %2 页</translation>
    </message>
</context>
<context>
    <name>rezirezu::app::CDownloadDlg</name>
    <message>
        <source>Online Update</source>
        <translation>在线更新</translation>
    </message>
    <message>
        <source>New release found!</source>
        <translation>发现新版本！</translation>
    </message>
    <message>
        <source>What’s new:</source>
        <translation>更新内容：</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>更新</translation>
    </message>
    <message>
        <source>Skip this version</source>
        <translation>跳过此版本</translation>
    </message>
    <message>
        <source>Remind me later</source>
        <translation>稍后提醒我</translation>
    </message>
    <message>
        <source>Checking for the latest version...</source>
        <translation>正在检查最新版本...</translation>
    </message>
    <message>
        <source>Failed, online upgrade requires Internet access,</source>
        <translation>失败，在线更新需要连接互联网，</translation>
    </message>
    <message>
        <source>please check your Internet setting and try again.</source>
        <translation>请检查您的网络设置，然后重试。</translation>
    </message>
    <message>
        <source>This is the latest version.</source>
        <translation>当前已是最新版本。</translation>
    </message>
    <message>
        <source>The update information could not be read.</source>
        <translation>无法读取更新信息。</translation>
    </message>
</context>
<context>
    <name>rezirezu::app::CExcelOptionDlg</name>
    <message>
        <source>%1 Option</source>
        <translation>%1 选项</translation>
    </message>
    <message>
        <source>Table Auto-detection:</source>
        <translation>表格自动检测：</translation>
    </message>
    <message>
        <source>Detect tables based on table borders</source>
        <translation>根据表格边框检测表格</translation>
    </message>
    <message>
        <source>Detect tables based on data structures</source>
        <translation>根据数据结构检测表格</translation>
    </message>
    <message>
        <source>Recommended for table with enough borders for detecting tables</source>
        <translation>推荐用于边框足以检测表格的表格</translation>
    </message>
    <message>
        <source>Recommended for table with no borders, or table was not detected by option above</source>
        <translation>推荐用于无边框的表格，或上述选项未能检测到的表格</translation>
    </message>
    <message>
        <source>Output:</source>
        <translation>输出：</translation>
    </message>
    <message>
        <source>Convert all content, including table data and text data</source>
        <translation>转换全部内容，包括表格数据和文本数据</translation>
    </message>
    <message>
        <source>Convert table areas only</source>
        <translation>仅转换表格区域</translation>
    </message>
    <message>
        <source>Sheet:</source>
        <translation>工作表：</translation>
    </message>
    <message>
        <source>Convert the whole document in one sheet</source>
        <translation>将整个文档转换到一个工作表中</translation>
    </message>
    <message>
        <source>Convert multiple pages into different sheets</source>
        <translation>将多个页面转换到不同的工作表中</translation>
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
        <translation>仅保留数据，不保留格式（默认）</translation>
    </message>
    <message>
        <source>* If auto detection is not correct, you can also select table areas and edit as you wish manually, tools are available in built-in PDF Reader.</source>
        <translation>* 如果自动检测不正确，您也可以手动选择表格区域并随意编辑，相关工具位于内置 PDF 阅读器中。</translation>
    </message>
    <message>
        <source>Apply to all files (Convert to %1 Only)</source>
        <translation>应用到所有文件（仅限转换为 %1）</translation>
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
        <translation>在内置 PDF 阅读器中，您可以绘制表格区域或图像区域。</translation>
    </message>
    <message>
        <source>Table Areas</source>
        <translation>表格区域</translation>
    </message>
    <message>
        <source>Click &apos;Show Table&apos; button, the app will detect table data in current page automatically. If auto detection is not correct, you can mark the table area manually, draw lines for columns and rows, merge or split cells as you wish.</source>
        <translation>单击“显示表格”按钮，程序将自动检测当前页面中的表格数据。如果自动检测不正确，您可以手动标记表格区域，为列和行绘制线条，并随意合并或拆分单元格。</translation>
    </message>
    <message>
        <source>Learn More...</source>
        <translation>了解更多...</translation>
    </message>
    <message>
        <source>Image Areas</source>
        <translation>图像区域</translation>
    </message>
    <message>
        <source>You can mark image areas.</source>
        <translation>您可以标记图像区域。</translation>
    </message>
    <message>
        <source>Video tutorial on youtube</source>
        <translation>YouTube 视频教程</translation>
    </message>
</context>
<context>
    <name>rezirezu::app::CImageOptionDlg</name>
    <message>
        <source>Image Option</source>
        <translation>图像选项</translation>
    </message>
    <message>
        <source>Resolution:</source>
        <translation>分辨率：</translation>
    </message>
    <message>
        <source>Apply to all files (Convert to images only)</source>
        <translation>应用到所有文件（仅限转换为图像）</translation>
    </message>
</context>
<context>
    <name>rezirezu::app::CInputPasswordDlg</name>
    <message>
        <source>Input Password</source>
        <translation>输入密码</translation>
    </message>
    <message>
        <source>Password:</source>
        <translation>密码：</translation>
    </message>
</context>
<context>
    <name>rezirezu::app::CListCtrlEx</name>
    <message>
        <source>Please click lock icon to input user password or ownerpassword</source>
        <translation>请单击锁图标以输入用户密码或所有者密码</translation>
    </message>
    <message>
        <source>Remove This Item</source>
        <translation>移除此项</translation>
    </message>
    <message>
        <source>Clear All Items</source>
        <translation>清除所有项</translation>
    </message>
    <message>
        <source>Input Password</source>
        <translation>输入密码</translation>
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
        <translation>您导入了受打开密码保护的 PDF 文件，请单击锁图标并输入正确的密码以继续。</translation>
    </message>
    <message>
        <source>Do not show this again</source>
        <translation>不再显示</translation>
    </message>
    <message>
        <source>    Please make sure that table area is correct before you edit the table structures. Once you adjust the table area again, the rows and columns you add will be removed.</source>
        <translation>    编辑表格结构之前，请确保表格区域正确。一旦再次调整表格区域，您添加的行和列将被移除。</translation>
    </message>
    <message>
        <source>Do not show this again.</source>
        <translation>不再显示。</translation>
    </message>
</context>
<context>
    <name>rezirezu::app::CPDFPreview</name>
    <message>
        <source>This document is protected by a password. Click the lock icon beside it in the file list and type the password to see its pages.</source>
        <translation>此文档受密码保护。请单击文件列表中其旁边的锁图标并输入密码，以查看其页面。</translation>
    </message>
</context>
<context>
    <name>rezirezu::app::CTellvaneDlg</name>
    <message>
        <source>No.</source>
        <translation>序号</translation>
    </message>
    <message>
        <source>File name</source>
        <translation>文件名</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>大小</translation>
    </message>
    <message>
        <source>Pages</source>
        <translation>页数</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>状态</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>添加</translation>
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
        <translation>转换</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Output Format</source>
        <translation>输出格式</translation>
    </message>
    <message>
        <source>Apply to all imported files</source>
        <translation>应用到所有导入的文件</translation>
    </message>
    <message>
        <source>Output Setting</source>
        <translation>输出设置</translation>
    </message>
    <message>
        <source>OCR Option</source>
        <translation>OCR 选项</translation>
    </message>
    <message>
        <source>Option</source>
        <translation>选项</translation>
    </message>
    <message>
        <source>All pages</source>
        <translation>全部页面</translation>
    </message>
    <message>
        <source>Selected particular pages</source>
        <translation>选定的特定页面</translation>
    </message>
    <message>
        <source>Invalid</source>
        <translation>无效</translation>
    </message>
    <message>
        <source>Output Folder</source>
        <translation>输出文件夹</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>打开</translation>
    </message>
    <message>
        <source>Browse</source>
        <translation>浏览</translation>
    </message>
    <message>
        <source>Previous page</source>
        <translation>上一页</translation>
    </message>
    <message>
        <source>Next page</source>
        <translation>下一页</translation>
    </message>
    <message>
        <source>Zoom in</source>
        <translation>放大</translation>
    </message>
    <message>
        <source>Zoom out</source>
        <translation>缩小</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>帮助</translation>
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
        <translation>还原</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
    <message>
        <source>Show table</source>
        <translation>显示表格</translation>
    </message>
    <message>
        <source>Edit table area</source>
        <translation>编辑表格区域</translation>
    </message>
    <message>
        <source>Mark image area</source>
        <translation>标记图像区域</translation>
    </message>
    <message>
        <source>Remove table area</source>
        <translation>移除表格区域</translation>
    </message>
    <message>
        <source>Add horizontal line</source>
        <translation>添加水平线</translation>
    </message>
    <message>
        <source>Add vertical line</source>
        <translation>添加垂直线</translation>
    </message>
    <message>
        <source>Remove table line</source>
        <translation>移除表格线</translation>
    </message>
    <message>
        <source>Merge cells</source>
        <translation>合并单元格</translation>
    </message>
    <message>
        <source>Split cell</source>
        <translation>拆分单元格</translation>
    </message>
    <message>
        <source>Rotate left</source>
        <translation>向左旋转</translation>
    </message>
    <message>
        <source>Rotate right</source>
        <translation>向右旋转</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>语言</translation>
    </message>
    <message>
        <source>Notice</source>
        <translation>提示</translation>
    </message>
    <message>
        <source>Your primary language has changed. Do you want to restart the program now?</source>
        <translation>您的主要语言已更改。是否立即重新启动程序？</translation>
    </message>
    <message>
        <source>Output folder does not exist, please select another one.</source>
        <translation>输出文件夹不存在，请选择其他文件夹。</translation>
    </message>
    <message>
        <source>Select Output Folder</source>
        <translation>选择输出文件夹</translation>
    </message>
    <message>
        <source>Part</source>
        <translation>部分</translation>
    </message>
    <message>
        <source>The converter could not be started, so nothing can be converted: %1</source>
        <translation>无法启动转换器，因此无法进行任何转换：%1</translation>
    </message>
    <message>
        <source>Failed to import the following files: they are not normal PDF files, or they are damaged.</source>
        <translation>无法导入以下文件，它们不是正常的 PDF 文件或已损坏。</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>错误</translation>
    </message>
    <message>
        <source>Invalid password, please try again.</source>
        <translation>密码无效，请重试。</translation>
    </message>
    <message>
        <source>Click &quot;OK&quot; to set as &quot;All Pages&quot;, or click &quot;Cancel&quot; to retype again.</source>
        <translation>单击“确定”设置为“全部页面”，或单击“取消”重新输入。</translation>
    </message>
    <message>
        <source>Zoom In</source>
        <translation>放大</translation>
    </message>
    <message>
        <source>Zoom Out</source>
        <translation>缩小</translation>
    </message>
    <message>
        <source>The area template could not be saved: %1</source>
        <translation>无法保存区域模板：%1</translation>
    </message>
    <message>
        <source>The file is not an area template that can be read; nothing was changed.</source>
        <translation>该文件不是可读取的区域模板，未做任何更改。</translation>
    </message>
    <message>
        <source>Enable auto detection</source>
        <translation>启用自动检测</translation>
    </message>
    <message>
        <source>Disable auto detection</source>
        <translation>禁用自动检测</translation>
    </message>
    <message>
        <source>Show table areas</source>
        <translation>显示表格区域</translation>
    </message>
    <message>
        <source>Current page</source>
        <translation>当前页面</translation>
    </message>
    <message>
        <source>Analyze by table border</source>
        <translation>按表格边框分析</translation>
    </message>
    <message>
        <source>Analyze by data structure</source>
        <translation>按数据结构分析</translation>
    </message>
    <message>
        <source>Analyze by individual data</source>
        <translation>按单个数据分析</translation>
    </message>
    <message>
        <source>Selected area</source>
        <translation>选定区域</translation>
    </message>
    <message>
        <source>All areas</source>
        <translation>全部区域</translation>
    </message>
    <message>
        <source>Apply row to all table areas</source>
        <translation>将行应用到所有表格区域</translation>
    </message>
    <message>
        <source>Apply column to all table areas</source>
        <translation>将列应用到所有表格区域</translation>
    </message>
    <message>
        <source>Apply layout to all pages</source>
        <translation>将布局应用到所有页面</translation>
    </message>
    <message>
        <source>Save area template</source>
        <translation>保存区域模板</translation>
    </message>
    <message>
        <source>Load area template</source>
        <translation>加载区域模板</translation>
    </message>
    <message>
        <source>Remove areas</source>
        <translation>移除区域</translation>
    </message>
    <message>
        <source>Technical Support</source>
        <translation>技术支持</translation>
    </message>
    <message>
        <source>Visit Product Page</source>
        <translation>访问产品页面</translation>
    </message>
    <message>
        <source>Check for Update...</source>
        <translation>检查更新...</translation>
    </message>
    <message>
        <source>About %1</source>
        <translation>关于 %1</translation>
    </message>
    <message>
        <source>%1 could not be opened: the desktop has no program for it.</source>
        <translation>无法打开 %1：桌面没有可打开它的程序。</translation>
    </message>
    <message>
        <source>The converter is not running.</source>
        <translation>转换器未运行。</translation>
    </message>
    <message>
        <source>The file could not be converted.</source>
        <translation>无法转换该文件。</translation>
    </message>
    <message>
        <source>%1 no longer exists: it was moved or deleted.</source>
        <translation>%1 已不存在：它已被移动或删除。</translation>
    </message>
    <message>
        <source>The output folder needs its full path, starting with &quot;/&quot;: type it in full or select the folder with Browse.</source>
        <translation>输出文件夹需要完整路径，以“/”开头：请输入完整路径，或用“浏览”选择文件夹。</translation>
    </message>
</context>
<context>
    <name>rezirezu::app::CTextOptionDlg</name>
    <message>
        <source>Text Option</source>
        <translation>文本选项</translation>
    </message>
    <message>
        <source>Show Page Number</source>
        <translation>显示页码</translation>
    </message>
    <message>
        <source>Apply to all files (Convert to text only)</source>
        <translation>应用到所有文件（仅限转换为文本）</translation>
    </message>
</context>
<context>
    <name>rezirezu::app::CUpdateDownloadDlg</name>
    <message>
        <source>Downloading</source>
        <translation>正在下载</translation>
    </message>
    <message>
        <source>Current speed:</source>
        <translation>当前速度：</translation>
    </message>
    <message>
        <source>Estimated time left:</source>
        <translation>预计剩余时间：</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>错误</translation>
    </message>
    <message>
        <source>The update cannot be saved in %1.</source>
        <translation>无法将更新保存到 %1。</translation>
    </message>
    <message>
        <source>URL error</source>
        <translation>URL 错误</translation>
    </message>
    <message>
        <source>cannot connect to server</source>
        <translation>无法连接到服务器</translation>
    </message>
    <message>
        <source>Download Status</source>
        <translation>下载状态</translation>
    </message>
    <message>
        <source>The download is larger than the update should be.</source>
        <translation>下载内容大于更新应有的大小。</translation>
    </message>
    <message>
        <source>The downloaded update is damaged or incomplete. It has been deleted.</source>
        <translation>下载的更新已损坏或不完整，已将其删除。</translation>
    </message>
    <message>
        <source>The downloaded file is not a Debian package. It has been deleted.</source>
        <translation>下载的文件不是 Debian 软件包，已将其删除。</translation>
    </message>
    <message>
        <source>The downloaded update cannot be read. It has been deleted.</source>
        <translation>无法读取下载的更新，已将其删除。</translation>
    </message>
    <message>
        <source>Online Update</source>
        <translation>在线更新</translation>
    </message>
    <message>
        <source>The update has been downloaded and checked. Open it with the package installer now? The program will close.</source>
        <translation>更新已下载并通过校验。是否立即使用软件包安装程序打开？程序将关闭。</translation>
    </message>
    <message>
        <source>Cannot start the installer: no program opens Debian packages on this desktop. The checked update is kept as %1 to be installed by other means.</source>
        <translation>无法启动安装程序：此桌面上没有可打开 Debian 软件包的程序。已检查的更新保留为 %1，可用其他方式安装。</translation>
    </message>
</context>
<context>
    <name>rezirezu::app::EPUBOptionDlg</name>
    <message>
        <source>EPUB Option</source>
        <translation>EPUB 选项</translation>
    </message>
    <message>
        <source>Add blank line between paragraphs</source>
        <translation>在段落之间添加空行</translation>
    </message>
    <message>
        <source>Keep images in EPUB</source>
        <translation>在 EPUB 中保留图像</translation>
    </message>
    <message>
        <source>*This option is useful if your PDF has background image in every page.</source>
        <translation>*如果您的 PDF 每页都有背景图像，此选项很有用。</translation>
    </message>
    <message>
        <source>Convert table as image</source>
        <translation>将表格转换为图像</translation>
    </message>
    <message>
        <source>*Table in PDF can be detected, if it is too complex for EPUB format, you can keep it as image.</source>
        <translation>*可以检测 PDF 中的表格；如果表格对于 EPUB 格式过于复杂，可以将其保留为图像。</translation>
    </message>
    <message>
        <source>Apply to all files (Convert to EPUB Only)</source>
        <translation>应用到所有文件（仅限转换为 EPUB）</translation>
    </message>
</context>
<context>
    <name>rezirezu::app::OCROptionDlg</name>
    <message>
        <source>OCR Option</source>
        <translation>OCR 选项</translation>
    </message>
    <message>
        <source>Perform OCR</source>
        <translation>执行 OCR</translation>
    </message>
    <message>
        <source>Language:</source>
        <translation>语言：</translation>
    </message>
    <message>
        <source>Apply to all imported files.</source>
        <translation>应用到所有导入的文件。</translation>
    </message>
    <message>
        <source>Tips</source>
        <translation>提示</translation>
    </message>
    <message>
        <source>Please be patient, OCR may take a longer time to process</source>
        <translation>请耐心等待，OCR 处理可能需要较长时间</translation>
    </message>
    <message>
        <source>Improve accuracy by increasing scanning resolution up to 300 dpi or higher</source>
        <translation>将扫描分辨率提高到 300 dpi 或更高，可提高识别准确率</translation>
    </message>
    <message>
        <source>Select picture areas (hold left click and drag an area) before conversion to improve result</source>
        <translation>转换前选择图片区域（按住鼠标左键并拖出一个区域），可改善结果</translation>
    </message>
    <message>
        <source>Rotate pages to the correct orientation can also improve output quality</source>
        <translation>将页面旋转到正确方向也可以提高输出质量</translation>
    </message>
    <message>
        <source>Learn More</source>
        <translation>了解更多</translation>
    </message>
</context>
</TS>
