<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es_ES">
<context>
    <name>AreaNotices</name>
    <message>
        <source>    Please make sure that table area is correct before you edit the table structures. Once you adjust the table area again, the rows and columns you add will be removed.</source>
        <translation>    Asegúrese de que el área de tabla es correcta antes de editar la estructura de la tabla. Si vuelve a ajustar el área de tabla, se quitarán las filas y columnas que haya añadido.</translation>
    </message>
    <message>
        <source>Notice</source>
        <translation>Aviso</translation>
    </message>
    <message>
        <source>Do not show this again.</source>
        <translation>No volver a mostrar.</translation>
    </message>
    <message>
        <source>Template Files</source>
        <translation>Archivos de plantilla</translation>
    </message>
    <message>
        <source>    When you choose ‘Detect tables based on data structures’, manually mark table area will not affect output results. Please mark or add table area when you select ‘Detect tables based on table borders’.
    Would you select &apos;Detect tables based on table borders now?&apos;</source>
        <translation>    Si elige «Detectar tablas según la estructura de los datos», las áreas de tabla marcadas manualmente no afectarán al resultado. Marque o añada áreas de tabla cuando seleccione «Detectar tablas según los bordes de tabla».
    ¿Desea seleccionar ahora «Detectar tablas según los bordes de tabla»?</translation>
    </message>
</context>
<context>
    <name>CDocItem</name>
    <message>
        <source>Unknown</source>
        <translation>Desconocido</translation>
    </message>
    <message>
        <source>Waiting...</source>
        <translation>Esperando...</translation>
    </message>
    <message>
        <source>Skipped</source>
        <translation>Omitido</translation>
    </message>
    <message>
        <source>Converting...</source>
        <translation>Convirtiendo...</translation>
    </message>
    <message>
        <source>Failed</source>
        <translation>Error al convertir</translation>
    </message>
    <message>
        <source>All Pages</source>
        <translation>Todas las páginas</translation>
    </message>
    <message>
        <source>Stopping...</source>
        <translation>Deteniendo...</translation>
    </message>
</context>
<context>
    <name>CPageViewCache</name>
    <message>
        <source>This page cannot be shown: it is too large to draw at this zoom, or damaged.</source>
        <translation>No se puede mostrar esta página: es demasiado grande para dibujarla con este zoom, o está dañada.</translation>
    </message>
</context>
<context>
    <name>CUpdateDownloadDlg</name>
    <message>
        <source>Total Progress: %1%</source>
        <translation>Progreso total: %1%</translation>
    </message>
    <message>
        <source>%1 Kb / S</source>
        <translation>%1 Kb / S</translation>
    </message>
    <message>
        <source>Unknown, (%1 Kb / %2 Kb)</source>
        <translation>Desconocido, (%1 Kb / %2 Kb)</translation>
    </message>
    <message>
        <source>%1 minutes %2 seconds</source>
        <translation>%1 minutos %2 segundos</translation>
    </message>
</context>
<context>
    <name>Dialogs</name>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
</context>
<context>
    <name>DownloadOutcome</name>
    <message>
        <source>Read Error ( not support range )</source>
        <translation>Error de lectura (no se admite reanudar)</translation>
    </message>
    <message>
        <source>Read Error</source>
        <translation>Error de lectura</translation>
    </message>
    <message>
        <source>403 error : Forbidden</source>
        <translation>Error 403: prohibido</translation>
    </message>
    <message>
        <source>404 error : Not Found</source>
        <translation>Error 404: no encontrado</translation>
    </message>
    <message>
        <source>407 error : Proxy Authentication Required</source>
        <translation>Error 407: se requiere autenticación del proxy</translation>
    </message>
    <message>
        <source>Download Error, status code : %1</source>
        <translation>Error de descarga, código de estado: %1</translation>
    </message>
</context>
<context>
    <name>MessageBoxDialogs</name>
    <message>
        <source>PDF Files (*.pdf)</source>
        <translation>Archivos PDF (*.pdf)</translation>
    </message>
</context>
<context>
    <name>ReasonText</name>
    <message>
        <source>The system says: %1</source>
        <translation>El sistema indica: %1</translation>
    </message>
    <message>
        <source>Details (in English): %1</source>
        <translation>Detalles (en inglés): %1</translation>
    </message>
    <message>
        <source>The PDF library could not start (out of memory?).</source>
        <translation>No se pudo iniciar la biblioteca PDF (¿falta memoria?).</translation>
    </message>
    <message>
        <source>The file could not be opened for reading: check that it exists and that you may read it.</source>
        <translation>No se pudo abrir el archivo para leerlo: compruebe que existe y que tiene permiso para leerlo.</translation>
    </message>
    <message>
        <source>The file&apos;s path could not be handed to the PDF library.</source>
        <translation>No se pudo pasar la ruta del archivo a la biblioteca PDF.</translation>
    </message>
    <message>
        <source>The PDF is protected: the password is missing or wrong.</source>
        <translation>El PDF está protegido: falta la contraseña o es incorrecta.</translation>
    </message>
    <message>
        <source>The file is damaged or is not a PDF.</source>
        <translation>El archivo está dañado o no es un PDF.</translation>
    </message>
    <message>
        <source>This is not a regular file (it is a folder, a device or a pipe), so it cannot be converted.</source>
        <translation>No es un archivo normal (es una carpeta, un dispositivo o una tubería), por lo que no se puede convertir.</translation>
    </message>
    <message>
        <source>No page of this file could be read; it may be damaged.</source>
        <translation>No se pudo leer ninguna página de este archivo; puede que esté dañado.</translation>
    </message>
    <message>
        <source>No page is selected.</source>
        <translation>No hay ninguna página seleccionada.</translation>
    </message>
    <message>
        <source>None of the selected pages exists; pages in the file: %1.</source>
        <translation>No existe ninguna de las páginas seleccionadas; páginas del archivo: %1.</translation>
    </message>
    <message>
        <source>Page %1 is damaged; nothing of it could be read.</source>
        <translation>La página %1 está dañada; no se pudo leer nada de ella.</translation>
    </message>
    <message>
        <source>No other selected page could be converted either.</source>
        <translation>Tampoco se pudo convertir ninguna otra página seleccionada.</translation>
    </message>
    <message>
        <source>No text was found.</source>
        <translation>No se encontró texto.</translation>
    </message>
    <message>
        <source>No text was found (turn on OCR for scanned pages).</source>
        <translation>No se encontró texto (active el OCR para las páginas escaneadas).</translation>
    </message>
    <message>
        <source>This output format cannot be written yet.</source>
        <translation>Este formato de salida todavía no se puede escribir.</translation>
    </message>
    <message>
        <source>The text recognition could not be started.</source>
        <translation>No se pudo iniciar el reconocimiento de texto.</translation>
    </message>
    <message>
        <source>The output could not be written.</source>
        <translation>No se pudo escribir la salida.</translation>
    </message>
    <message>
        <source>No space left on the disk: %1.</source>
        <translation>No queda espacio en el disco: %1.</translation>
    </message>
    <message>
        <source>The disk is read-only: %1.</source>
        <translation>El disco es de solo lectura: %1.</translation>
    </message>
    <message>
        <source>No permission to write there: %1.</source>
        <translation>No tiene permiso para escribir ahí: %1.</translation>
    </message>
    <message>
        <source>The folder does not exist: %1.</source>
        <translation>La carpeta no existe: %1.</translation>
    </message>
    <message>
        <source>The output folder is not a folder: %1.</source>
        <translation>La carpeta de salida no es una carpeta: %1.</translation>
    </message>
    <message>
        <source>The output could not be written: %1.</source>
        <translation>No se pudo escribir la salida: %1.</translation>
    </message>
    <message>
        <source>Page %1 could not be rendered: no space left in the temporary folder %2.</source>
        <translation>No se pudo representar la página %1: no queda espacio en la carpeta temporal %2.</translation>
    </message>
    <message>
        <source>Page %1 could not be rendered: the temporary folder %2 cannot be written.</source>
        <translation>No se pudo representar la página %1: no se puede escribir en la carpeta temporal %2.</translation>
    </message>
    <message>
        <source>A picture of page %1 could not be written: no space left in the temporary folder %2.</source>
        <translation>No se pudo escribir una imagen de la página %1: no queda espacio en la carpeta temporal %2.</translation>
    </message>
    <message>
        <source>A picture of page %1 could not be written: the temporary folder %2 cannot be written.</source>
        <translation>No se pudo escribir una imagen de la página %1: no se puede escribir en la carpeta temporal %2.</translation>
    </message>
    <message>
        <source>Not enough memory to convert this file.</source>
        <translation>No hay memoria suficiente para convertir este archivo.</translation>
    </message>
    <message>
        <source>The conversion stopped unexpectedly.</source>
        <translation>La conversión se detuvo de forma inesperada.</translation>
    </message>
    <message>
        <source>The library says: %1</source>
        <translation>La biblioteca indica: %1</translation>
    </message>
    <message>
        <source>Page %1 does not exist; pages in the file: %2.</source>
        <translation>La página %1 no existe; páginas del archivo: %2.</translation>
    </message>
    <message>
        <source>Page %1 could not be read; it may be damaged.</source>
        <translation>No se pudo leer la página %1; puede que esté dañada.</translation>
    </message>
    <message>
        <source>Page %1 is too large to render at any Image Option setting.</source>
        <translation>Ningún ajuste de Opciones de imagen permite representar la página %1: es demasiado grande.</translation>
    </message>
    <message>
        <source>Page %1 is too large to render at this resolution; the largest Image Option setting that works for it is %2 % (%3 dpi).</source>
        <translation>La página %1 es demasiado grande para representarla con esta resolución; el mayor ajuste de Opciones de imagen que funciona para ella es %2 % (%3 ppp).</translation>
    </message>
    <message>
        <source>Page %1 is damaged; it is blank in the output.</source>
        <translation>La página %1 está dañada; aparece en blanco en la salida.</translation>
    </message>
    <message>
        <source>Page %1 is damaged; it is shown in part in the output.</source>
        <translation>La página %1 está dañada; aparece solo en parte en la salida.</translation>
    </message>
    <message>
        <source>Page %1 could not be rendered for recognition; it is blank in the output.</source>
        <translation>No se pudo representar la página %1 para el reconocimiento; aparece en blanco en la salida.</translation>
    </message>
    <message>
        <source>Page %1: %2</source>
        <translation>Página %1: %2</translation>
    </message>
    <message>
        <source>Pages left out:</source>
        <translation>Páginas omitidas:</translation>
    </message>
    <message>
        <source>Pages blank or incomplete in the output:</source>
        <translation>Páginas en blanco o incompletas en la salida:</translation>
    </message>
    <message>
        <source>Skipped: the file is protected and no password was entered (click the lock icon to enter it).</source>
        <translation>Omitido: el archivo está protegido y no se introdujo ninguna contraseña (haga clic en el icono del candado para introducirla).</translation>
    </message>
    <message>
        <source>The disk does not accept this file name (a character in it or its length): %1. Choose another output folder or rename the PDF.</source>
        <translation>El disco no acepta este nombre de archivo (uno de sus caracteres o su longitud): %1. Elija otra carpeta de salida o cambie el nombre del PDF.</translation>
    </message>
    <message>
        <source>Page %1 could not be drawn: not enough memory. Choose a lower Image Option setting or close other programs.</source>
        <translation>No se pudo dibujar la página %1: no hay memoria suficiente. Elija un ajuste más bajo en Opciones de imagen o cierre otros programas.</translation>
    </message>
    <message>
        <source>Every name for the output is taken in the folder %1.</source>
        <translation>Todos los nombres para la salida ya están ocupados en la carpeta %1.</translation>
    </message>
</context>
<context>
    <name>rezirezu::app::CAboutDlg</name>
    <message>
        <source>About %1</source>
        <translation>Acerca de %1</translation>
    </message>
    <message>
        <source>Version %1</source>
        <translation>Versión %1</translation>
    </message>
</context>
<context>
    <name>rezirezu::app::CConversionProblemsDlg</name>
    <message>
        <source>Conversion finished</source>
        <translation>Conversión finalizada</translation>
    </message>
    <message>
        <source>These files were not converted, or not completely:</source>
        <translation>Estos archivos no se convirtieron, o no por completo:</translation>
    </message>
</context>
<context>
    <name>rezirezu::app::CConvertFinishedDlg</name>
    <message>
        <source>Conversion finished</source>
        <translation>Conversión finalizada</translation>
    </message>
    <message>
        <source>Notice:</source>
        <translation>Aviso:</translation>
    </message>
    <message>
        <source>Following files probably contain scanned or image only pages, which don&apos;t have any font and text information. In this case, you may get blank pages.</source>
        <translation>Los siguientes archivos probablemente contienen páginas escaneadas o solo de imagen, sin información de fuentes ni de texto. En ese caso, puede obtener páginas en blanco.</translation>
    </message>
    <message>
        <source>Please activate OCR in &apos;OCR Option&apos; and try again.</source>
        <translation>Active el OCR en «Opciones de OCR» e inténtelo de nuevo.</translation>
    </message>
    <message>
        <source>Learn More</source>
        <translation>Más información</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
</context>
<context>
    <name>rezirezu::app::CDlgDetectTable</name>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Canceling...</source>
        <translation>Cancelando...</translation>
    </message>
    <message>
        <source>Detecting page %1 of %2</source>
        <translation>Detectando la página %1 de %2</translation>
    </message>
    <message>
        <source>Analyzing page %1 of %2</source>
        <translation>Analizando la página %1 de %2</translation>
    </message>
</context>
<context>
    <name>rezirezu::app::CDownloadDlg</name>
    <message>
        <source>Online Update</source>
        <translation>Actualización en línea</translation>
    </message>
    <message>
        <source>New release found!</source>
        <translation>¡Se ha encontrado una nueva versión!</translation>
    </message>
    <message>
        <source>What’s new:</source>
        <translation>Novedades:</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>Actualizar</translation>
    </message>
    <message>
        <source>Skip this version</source>
        <translation>Omitir esta versión</translation>
    </message>
    <message>
        <source>Remind me later</source>
        <translation>Recordármelo más tarde</translation>
    </message>
    <message>
        <source>Checking for the latest version...</source>
        <translation>Buscando la versión más reciente...</translation>
    </message>
    <message>
        <source>Failed, online upgrade requires Internet access,</source>
        <translation>Error: la actualización en línea requiere acceso a Internet,</translation>
    </message>
    <message>
        <source>please check your Internet setting and try again.</source>
        <translation>compruebe su configuración de Internet e inténtelo de nuevo.</translation>
    </message>
    <message>
        <source>This is the latest version.</source>
        <translation>Esta es la versión más reciente.</translation>
    </message>
    <message>
        <source>The update information could not be read.</source>
        <translation>No se pudo leer la información de la actualización.</translation>
    </message>
</context>
<context>
    <name>rezirezu::app::CExcelOptionDlg</name>
    <message>
        <source>%1 Option</source>
        <translation>Opciones de %1</translation>
    </message>
    <message>
        <source>Table Auto-detection:</source>
        <translation>Detección automática de tablas:</translation>
    </message>
    <message>
        <source>Detect tables based on table borders</source>
        <translation>Detectar tablas según los bordes de tabla</translation>
    </message>
    <message>
        <source>Detect tables based on data structures</source>
        <translation>Detectar tablas según la estructura de los datos</translation>
    </message>
    <message>
        <source>Recommended for table with enough borders for detecting tables</source>
        <translation>Recomendado para tablas con bordes suficientes para detectarlas</translation>
    </message>
    <message>
        <source>Recommended for table with no borders, or table was not detected by option above</source>
        <translation>Recomendado para tablas sin bordes o si la opción anterior no detectó la tabla</translation>
    </message>
    <message>
        <source>Output:</source>
        <translation>Salida:</translation>
    </message>
    <message>
        <source>Convert all content, including table data and text data</source>
        <translation>Convertir todo el contenido, incluidos los datos de tablas y de texto</translation>
    </message>
    <message>
        <source>Convert table areas only</source>
        <translation>Convertir solo las áreas de tabla</translation>
    </message>
    <message>
        <source>Sheet:</source>
        <translation>Hoja:</translation>
    </message>
    <message>
        <source>Convert the whole document in one sheet</source>
        <translation>Convertir todo el documento en una sola hoja</translation>
    </message>
    <message>
        <source>Convert multiple pages into different sheets</source>
        <translation>Convertir varias páginas en hojas distintas</translation>
    </message>
    <message>
        <source>Format:</source>
        <translation>Formato:</translation>
    </message>
    <message>
        <source>Keep original formatting</source>
        <translation>Conservar el formato original</translation>
    </message>
    <message>
        <source>Keep data without formatting (default)</source>
        <translation>Conservar los datos sin formato (predeterminado)</translation>
    </message>
    <message>
        <source>* If auto detection is not correct, you can also select table areas and edit as you wish manually, tools are available in built-in PDF Reader.</source>
        <translation>* Si la detección automática no es correcta, también puede seleccionar las áreas de tabla y editarlas manualmente a su gusto; las herramientas están disponibles en el lector de PDF integrado.</translation>
    </message>
    <message>
        <source>Apply to all files (Convert to %1 Only)</source>
        <translation>Aplicar a todos los archivos (solo conversión a %1)</translation>
    </message>
</context>
<context>
    <name>rezirezu::app::CGridTipsDlg</name>
    <message>
        <source>Tips</source>
        <translation>Consejos</translation>
    </message>
    <message>
        <source>In the built-in PDF reader, you can draw table or image areas.</source>
        <translation>En el lector de PDF integrado puede dibujar áreas de tabla o de imagen.</translation>
    </message>
    <message>
        <source>Table Areas</source>
        <translation>Áreas de tabla</translation>
    </message>
    <message>
        <source>Click &apos;Show Table&apos; button, the app will detect table data in current page automatically. If auto detection is not correct, you can mark the table area manually, draw lines for columns and rows, merge or split cells as you wish.</source>
        <translation>Haga clic en el botón «Mostrar tabla» y el programa detectará automáticamente los datos de tabla de la página actual. Si la detección automática no es correcta, puede marcar el área de tabla manualmente, trazar líneas para columnas y filas, y combinar o dividir celdas a su gusto.</translation>
    </message>
    <message>
        <source>Learn More...</source>
        <translation>Más información...</translation>
    </message>
    <message>
        <source>Image Areas</source>
        <translation>Áreas de imagen</translation>
    </message>
    <message>
        <source>You can mark image areas.</source>
        <translation>Puede marcar áreas de imagen.</translation>
    </message>
    <message>
        <source>Video tutorial on youtube</source>
        <translation>Videotutorial en YouTube</translation>
    </message>
</context>
<context>
    <name>rezirezu::app::CImageOptionDlg</name>
    <message>
        <source>Image Option</source>
        <translation>Opciones de imagen</translation>
    </message>
    <message>
        <source>Resolution:</source>
        <translation>Resolución:</translation>
    </message>
    <message>
        <source>Apply to all files (Convert to images only)</source>
        <translation>Aplicar a todos los archivos (solo conversión a imágenes)</translation>
    </message>
</context>
<context>
    <name>rezirezu::app::CInputPasswordDlg</name>
    <message>
        <source>Input Password</source>
        <translation>Introducir contraseña</translation>
    </message>
    <message>
        <source>Password:</source>
        <translation>Contraseña:</translation>
    </message>
</context>
<context>
    <name>rezirezu::app::CListCtrlEx</name>
    <message>
        <source>Please click lock icon to input user password or ownerpassword</source>
        <translation>Haga clic en el icono del candado para introducir la contraseña de usuario o de propietario</translation>
    </message>
    <message>
        <source>Remove This Item</source>
        <translation>Quitar este elemento</translation>
    </message>
    <message>
        <source>Clear All Items</source>
        <translation>Borrar todos los elementos</translation>
    </message>
    <message>
        <source>Input Password</source>
        <translation>Introducir contraseña</translation>
    </message>
</context>
<context>
    <name>rezirezu::app::COptOutNotice</name>
    <message>
        <source>Notice</source>
        <translation>Aviso</translation>
    </message>
    <message>
        <source>You have imported open-password restricted PDF files, please click the lock icon and enter the correct password to continue.</source>
        <translation>Ha importado archivos PDF protegidos con contraseña de apertura. Haga clic en el icono del candado e introduzca la contraseña correcta para continuar.</translation>
    </message>
    <message>
        <source>Do not show this again</source>
        <translation>No volver a mostrar</translation>
    </message>
    <message>
        <source>    Please make sure that table area is correct before you edit the table structures. Once you adjust the table area again, the rows and columns you add will be removed.</source>
        <translation>    Asegúrese de que el área de tabla es correcta antes de editar la estructura de la tabla. Si vuelve a ajustar el área de tabla, se quitarán las filas y columnas que haya añadido.</translation>
    </message>
    <message>
        <source>Do not show this again.</source>
        <translation>No volver a mostrar.</translation>
    </message>
</context>
<context>
    <name>rezirezu::app::CPDFPreview</name>
    <message>
        <source>This document is protected by a password. Click the lock icon beside it in the file list and type the password to see its pages.</source>
        <translation>Este documento está protegido con contraseña. Haga clic en el icono del candado que tiene al lado en la lista de archivos y escriba la contraseña para ver sus páginas.</translation>
    </message>
</context>
<context>
    <name>rezirezu::app::CTellvaneDlg</name>
    <message>
        <source>No.</source>
        <translation>N.º</translation>
    </message>
    <message>
        <source>File name</source>
        <translation>Archivo</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Tamaño</translation>
    </message>
    <message>
        <source>Pages</source>
        <translation>Páginas</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Estado</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Añadir</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Quitar</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Borrar</translation>
    </message>
    <message>
        <source>Convert</source>
        <translation>Convertir</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Output Format</source>
        <translation>Formato de salida</translation>
    </message>
    <message>
        <source>Apply to all imported files</source>
        <translation>Aplicar a todos los archivos importados</translation>
    </message>
    <message>
        <source>Output Setting</source>
        <translation>Configuración de salida</translation>
    </message>
    <message>
        <source>OCR Option</source>
        <translation>Opciones de OCR</translation>
    </message>
    <message>
        <source>Option</source>
        <translation>Opciones</translation>
    </message>
    <message>
        <source>All pages</source>
        <translation>Todas las páginas</translation>
    </message>
    <message>
        <source>Selected particular pages</source>
        <translation>Páginas concretas seleccionadas</translation>
    </message>
    <message>
        <source>Invalid</source>
        <translation>No válido</translation>
    </message>
    <message>
        <source>Output Folder</source>
        <translation>Carpeta de salida</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Abrir</translation>
    </message>
    <message>
        <source>Browse</source>
        <translation>Examinar</translation>
    </message>
    <message>
        <source>Previous page</source>
        <translation>Página anterior</translation>
    </message>
    <message>
        <source>Next page</source>
        <translation>Página siguiente</translation>
    </message>
    <message>
        <source>Zoom in</source>
        <translation>Ampliar</translation>
    </message>
    <message>
        <source>Zoom out</source>
        <translation>Reducir</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Ayuda</translation>
    </message>
    <message>
        <source>Minimize</source>
        <translation>Minimizar</translation>
    </message>
    <message>
        <source>Maximize</source>
        <translation>Maximizar</translation>
    </message>
    <message>
        <source>Restore</source>
        <translation>Restaurar</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Cerrar</translation>
    </message>
    <message>
        <source>Show table</source>
        <translation>Mostrar tabla</translation>
    </message>
    <message>
        <source>Edit table area</source>
        <translation>Editar área de tabla</translation>
    </message>
    <message>
        <source>Mark image area</source>
        <translation>Marcar área de imagen</translation>
    </message>
    <message>
        <source>Remove table area</source>
        <translation>Quitar área de tabla</translation>
    </message>
    <message>
        <source>Add horizontal line</source>
        <translation>Añadir línea horizontal</translation>
    </message>
    <message>
        <source>Add vertical line</source>
        <translation>Añadir línea vertical</translation>
    </message>
    <message>
        <source>Remove table line</source>
        <translation>Quitar línea de tabla</translation>
    </message>
    <message>
        <source>Merge cells</source>
        <translation>Combinar celdas</translation>
    </message>
    <message>
        <source>Split cell</source>
        <translation>Dividir celda</translation>
    </message>
    <message>
        <source>Rotate left</source>
        <translation>Girar a la izquierda</translation>
    </message>
    <message>
        <source>Rotate right</source>
        <translation>Girar a la derecha</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Idioma</translation>
    </message>
    <message>
        <source>Notice</source>
        <translation>Aviso</translation>
    </message>
    <message>
        <source>Your primary language has changed. Do you want to restart the program now?</source>
        <translation>Ha cambiado el idioma principal. ¿Desea reiniciar el programa ahora?</translation>
    </message>
    <message>
        <source>Output folder does not exist, please select another one.</source>
        <translation>La carpeta de salida no existe; seleccione otra.</translation>
    </message>
    <message>
        <source>Select Output Folder</source>
        <translation>Seleccionar carpeta de salida</translation>
    </message>
    <message>
        <source>Part</source>
        <translation>Parte</translation>
    </message>
    <message>
        <source>The converter could not be started, so nothing can be converted: %1</source>
        <translation>No se pudo iniciar el conversor, por lo que no se puede convertir nada: %1</translation>
    </message>
    <message>
        <source>Failed to import the following files: they are not normal PDF files, or they are damaged.</source>
        <translation>No se pudieron importar los siguientes archivos: no son PDF válidos o están dañados.</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Invalid password, please try again.</source>
        <translation>Contraseña no válida; inténtelo de nuevo.</translation>
    </message>
    <message>
        <source>Click &quot;OK&quot; to set as &quot;All Pages&quot;, or click &quot;Cancel&quot; to retype again.</source>
        <translation>Haga clic en «Aceptar» para establecer «Todas las páginas» o en «Cancelar» para volver a escribir.</translation>
    </message>
    <message>
        <source>Zoom In</source>
        <translation>Ampliar</translation>
    </message>
    <message>
        <source>Zoom Out</source>
        <translation>Reducir</translation>
    </message>
    <message>
        <source>The area template could not be saved: %1</source>
        <translation>No se pudo guardar la plantilla de áreas: %1</translation>
    </message>
    <message>
        <source>The file is not an area template that can be read; nothing was changed.</source>
        <translation>El archivo no es una plantilla de áreas legible; no se ha cambiado nada.</translation>
    </message>
    <message>
        <source>Enable auto detection</source>
        <translation>Activar la detección automática</translation>
    </message>
    <message>
        <source>Disable auto detection</source>
        <translation>Desactivar la detección automática</translation>
    </message>
    <message>
        <source>Show table areas</source>
        <translation>Mostrar áreas de tabla</translation>
    </message>
    <message>
        <source>Current page</source>
        <translation>Página actual</translation>
    </message>
    <message>
        <source>Analyze by table border</source>
        <translation>Analizar según los bordes de tabla</translation>
    </message>
    <message>
        <source>Analyze by data structure</source>
        <translation>Analizar según la estructura de los datos</translation>
    </message>
    <message>
        <source>Analyze by individual data</source>
        <translation>Analizar por datos individuales</translation>
    </message>
    <message>
        <source>Selected area</source>
        <translation>Área seleccionada</translation>
    </message>
    <message>
        <source>All areas</source>
        <translation>Todas las áreas</translation>
    </message>
    <message>
        <source>Apply row to all table areas</source>
        <translation>Aplicar la fila a todas las áreas de tabla</translation>
    </message>
    <message>
        <source>Apply column to all table areas</source>
        <translation>Aplicar la columna a todas las áreas de tabla</translation>
    </message>
    <message>
        <source>Apply layout to all pages</source>
        <translation>Aplicar el diseño a todas las páginas</translation>
    </message>
    <message>
        <source>Save area template</source>
        <translation>Guardar plantilla de áreas</translation>
    </message>
    <message>
        <source>Load area template</source>
        <translation>Cargar plantilla de áreas</translation>
    </message>
    <message>
        <source>Remove areas</source>
        <translation>Quitar áreas</translation>
    </message>
    <message>
        <source>Technical Support</source>
        <translation>Soporte técnico</translation>
    </message>
    <message>
        <source>Visit Product Page</source>
        <translation>Visitar la página del producto</translation>
    </message>
    <message>
        <source>Check for Update...</source>
        <translation>Buscar actualizaciones...</translation>
    </message>
    <message>
        <source>About %1</source>
        <translation>Acerca de %1</translation>
    </message>
    <message>
        <source>%1 could not be opened: the desktop has no program for it.</source>
        <translation>No se pudo abrir %1: el escritorio no tiene ningún programa para ello.</translation>
    </message>
    <message>
        <source>The converter is not running.</source>
        <translation>El convertidor no está en marcha.</translation>
    </message>
    <message>
        <source>The file could not be converted.</source>
        <translation>No se pudo convertir el archivo.</translation>
    </message>
    <message>
        <source>%1 no longer exists: it was moved or deleted.</source>
        <translation>%1 ya no existe: se movió o se eliminó.</translation>
    </message>
    <message>
        <source>The output folder needs its full path, starting with &quot;/&quot;: type it in full or select the folder with Browse.</source>
        <translation>La carpeta de salida necesita su ruta completa, que empieza por «/»: escríbala completa o seleccione la carpeta con «Examinar».</translation>
    </message>
</context>
<context>
    <name>rezirezu::app::CTextOptionDlg</name>
    <message>
        <source>Text Option</source>
        <translation>Opciones de texto</translation>
    </message>
    <message>
        <source>Show Page Number</source>
        <translation>Mostrar número de página</translation>
    </message>
    <message>
        <source>Apply to all files (Convert to text only)</source>
        <translation>Aplicar a todos los archivos (solo conversión a texto)</translation>
    </message>
</context>
<context>
    <name>rezirezu::app::CUpdateDownloadDlg</name>
    <message>
        <source>Downloading</source>
        <translation>Descargando</translation>
    </message>
    <message>
        <source>Current speed:</source>
        <translation>Velocidad actual:</translation>
    </message>
    <message>
        <source>Estimated time left:</source>
        <translation>Tiempo restante estimado:</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>The update cannot be saved in %1.</source>
        <translation>No se puede guardar la actualización en %1.</translation>
    </message>
    <message>
        <source>URL error</source>
        <translation>Error de URL</translation>
    </message>
    <message>
        <source>cannot connect to server</source>
        <translation>no se puede conectar con el servidor</translation>
    </message>
    <message>
        <source>Download Status</source>
        <translation>Estado de la descarga</translation>
    </message>
    <message>
        <source>The download is larger than the update should be.</source>
        <translation>La descarga es mayor de lo que debería ser la actualización.</translation>
    </message>
    <message>
        <source>The downloaded update is damaged or incomplete. It has been deleted.</source>
        <translation>La actualización descargada está dañada o incompleta. Se ha eliminado.</translation>
    </message>
    <message>
        <source>The downloaded file is not a Debian package. It has been deleted.</source>
        <translation>El archivo descargado no es un paquete Debian. Se ha eliminado.</translation>
    </message>
    <message>
        <source>The downloaded update cannot be read. It has been deleted.</source>
        <translation>No se puede leer la actualización descargada. Se ha eliminado.</translation>
    </message>
    <message>
        <source>Online Update</source>
        <translation>Actualización en línea</translation>
    </message>
    <message>
        <source>The update has been downloaded and checked. Open it with the package installer now? The program will close.</source>
        <translation>La actualización se ha descargado y comprobado. ¿Desea abrirla ahora con el instalador de paquetes? El programa se cerrará.</translation>
    </message>
    <message>
        <source>Cannot start the installer: no program opens Debian packages on this desktop. The checked update is kept as %1 to be installed by other means.</source>
        <translation>No se puede iniciar el instalador: ningún programa de este escritorio abre paquetes Debian. La actualización comprobada se conserva como %1 para instalarla por otros medios.</translation>
    </message>
</context>
<context>
    <name>rezirezu::app::EPUBOptionDlg</name>
    <message>
        <source>EPUB Option</source>
        <translation>Opciones de EPUB</translation>
    </message>
    <message>
        <source>Add blank line between paragraphs</source>
        <translation>Añadir una línea en blanco entre párrafos</translation>
    </message>
    <message>
        <source>Keep images in EPUB</source>
        <translation>Conservar las imágenes en el EPUB</translation>
    </message>
    <message>
        <source>*This option is useful if your PDF has background image in every page.</source>
        <translation>*Esta opción es útil si su PDF tiene una imagen de fondo en cada página.</translation>
    </message>
    <message>
        <source>Convert table as image</source>
        <translation>Convertir la tabla en imagen</translation>
    </message>
    <message>
        <source>*Table in PDF can be detected, if it is too complex for EPUB format, you can keep it as image.</source>
        <translation>*Las tablas del PDF se pueden detectar; si una tabla es demasiado compleja para el formato EPUB, puede conservarla como imagen.</translation>
    </message>
    <message>
        <source>Apply to all files (Convert to EPUB Only)</source>
        <translation>Aplicar a todos los archivos (solo conversión a EPUB)</translation>
    </message>
</context>
<context>
    <name>rezirezu::app::OCROptionDlg</name>
    <message>
        <source>OCR Option</source>
        <translation>Opciones de OCR</translation>
    </message>
    <message>
        <source>Perform OCR</source>
        <translation>Realizar OCR</translation>
    </message>
    <message>
        <source>Language:</source>
        <translation>Idioma:</translation>
    </message>
    <message>
        <source>Apply to all imported files.</source>
        <translation>Aplicar a todos los archivos importados.</translation>
    </message>
    <message>
        <source>Tips</source>
        <translation>Consejos</translation>
    </message>
    <message>
        <source>Please be patient, OCR may take a longer time to process</source>
        <translation>Tenga paciencia: el OCR puede tardar más en procesarse</translation>
    </message>
    <message>
        <source>Improve accuracy by increasing scanning resolution up to 300 dpi or higher</source>
        <translation>Mejore la precisión aumentando la resolución de escaneo a 300 ppp o más</translation>
    </message>
    <message>
        <source>Select picture areas (hold left click and drag an area) before conversion to improve result</source>
        <translation>Seleccione áreas de imagen (mantenga pulsado el botón izquierdo y arrastre un área) antes de la conversión para mejorar el resultado</translation>
    </message>
    <message>
        <source>Rotate pages to the correct orientation can also improve output quality</source>
        <translation>Girar las páginas a la orientación correcta también puede mejorar la calidad del resultado</translation>
    </message>
    <message>
        <source>Learn More</source>
        <translation>Más información</translation>
    </message>
</context>
</TS>
