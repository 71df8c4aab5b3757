<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pt_BR">
<context>
    <name>AreaNotices</name>
    <message>
        <source>    Please make sure that table area is correct before you edit the table structures. Once you adjust the table area again, the rows and columns you add will be removed.</source>
        <translation>    Certifique-se de que a área de tabela está correta antes de editar a estrutura da tabela. Se voltar a ajustar a área de tabela, as linhas e colunas que adicionou serão removidas.</translation>
    </message>
    <message>
        <source>Notice</source>
        <translation>Aviso</translation>
    </message>
    <message>
        <source>Do not show this again.</source>
        <translation>Não mostrar novamente.</translation>
    </message>
    <message>
        <source>Template Files</source>
        <translation>Ficheiros de modelo</translation>
    </message>
    <message>
        <source>    When you choose ‘Detect tables based on data structures’, manually mark table area will not affect output results. Please mark or add table area when you select ‘Detect tables based on table borders’.
    Would you select &apos;Detect tables based on table borders now?&apos;</source>
        <translation>    Se escolher «Detetar tabelas pela estrutura dos dados», as áreas de tabela marcadas manualmente não afetarão o resultado. Marque ou adicione áreas de tabela quando selecionar «Detetar tabelas pelos limites da tabela».
    Pretende selecionar agora «Detetar tabelas pelos limites da tabela»?</translation>
    </message>
</context>
<context>
    <name>CDocItem</name>
    <message>
        <source>Unknown</source>
        <translation>Desconhecido</translation>
    </message>
    <message>
        <source>Waiting...</source>
        <translation>A aguardar...</translation>
    </message>
    <message>
        <source>Skipped</source>
        <translation>Ignorado</translation>
    </message>
    <message>
        <source>Converting...</source>
        <translation>A converter...</translation>
    </message>
    <message>
        <source>Failed</source>
        <translation>Falhou</translation>
    </message>
    <message>
        <source>All Pages</source>
        <translation>Todas as páginas</translation>
    </message>
    <message>
        <source>Stopping...</source>
        <translation>A parar...</translation>
    </message>
</context>
<context>
    <name>CPageViewCache</name>
    <message>
        <source>This page cannot be shown: it is too large to draw at this zoom, or damaged.</source>
        <translation>Não é possível mostrar esta página: é demasiado grande para ser desenhada com este zoom, ou está danificada.</translation>
    </message>
</context>
<context>
    <name>CUpdateDownloadDlg</name>
    <message>
        <source>Total Progress: %1%</source>
        <translation>Progresso total: %1%</translation>
    </message>
    <message>
        <source>%1 Kb / S</source>
        <translation>%1 Kb / S</translation>
    </message>
    <message>
        <source>Unknown, (%1 Kb / %2 Kb)</source>
        <translation>Desconhecido, (%1 Kb / %2 Kb)</translation>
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
        <translation>OK</translation>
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
        <translation>Erro de leitura (retoma não suportada)</translation>
    </message>
    <message>
        <source>Read Error</source>
        <translation>Erro de leitura</translation>
    </message>
    <message>
        <source>403 error : Forbidden</source>
        <translation>Erro 403: proibido</translation>
    </message>
    <message>
        <source>404 error : Not Found</source>
        <translation>Erro 404: não encontrado</translation>
    </message>
    <message>
        <source>407 error : Proxy Authentication Required</source>
        <translation>Erro 407: autenticação de proxy necessária</translation>
    </message>
    <message>
        <source>Download Error, status code : %1</source>
        <translation>Erro de transferência, código de estado: %1</translation>
    </message>
</context>
<context>
    <name>MessageBoxDialogs</name>
    <message>
        <source>PDF Files (*.pdf)</source>
        <translation>Ficheiros PDF (*.pdf)</translation>
    </message>
</context>
<context>
    <name>ReasonText</name>
    <message>
        <source>The system says: %1</source>
        <translation>O sistema indica: %1</translation>
    </message>
    <message>
        <source>Details (in English): %1</source>
        <translation>Detalhes (em inglês): %1</translation>
    </message>
    <message>
        <source>The PDF library could not start (out of memory?).</source>
        <translation>Não foi possível iniciar a biblioteca PDF (memória insuficiente?).</translation>
    </message>
    <message>
        <source>The file could not be opened for reading: check that it exists and that you may read it.</source>
        <translation>Não foi possível abrir o ficheiro para leitura: verifique se existe e se tem permissão para o ler.</translation>
    </message>
    <message>
        <source>The file&apos;s path could not be handed to the PDF library.</source>
        <translation>Não foi possível passar o caminho do ficheiro à biblioteca PDF.</translation>
    </message>
    <message>
        <source>The PDF is protected: the password is missing or wrong.</source>
        <translation>O PDF está protegido: a palavra-passe está em falta ou está errada.</translation>
    </message>
    <message>
        <source>The file is damaged or is not a PDF.</source>
        <translation>O ficheiro está danificado ou não é um PDF.</translation>
    </message>
    <message>
        <source>This is not a regular file (it is a folder, a device or a pipe), so it cannot be converted.</source>
        <translation>Não é um ficheiro normal (é uma pasta, um dispositivo ou um pipe), pelo que não pode ser convertido.</translation>
    </message>
    <message>
        <source>No page of this file could be read; it may be damaged.</source>
        <translation>Não foi possível ler nenhuma página deste ficheiro; pode estar danificado.</translation>
    </message>
    <message>
        <source>No page is selected.</source>
        <translation>Nenhuma página está selecionada.</translation>
    </message>
    <message>
        <source>None of the selected pages exists; pages in the file: %1.</source>
        <translation>Nenhuma das páginas selecionadas existe; páginas do ficheiro: %1.</translation>
    </message>
    <message>
        <source>Page %1 is damaged; nothing of it could be read.</source>
        <translation>A página %1 está danificada; não foi possível ler nada dela.</translation>
    </message>
    <message>
        <source>No other selected page could be converted either.</source>
        <translation>Também não foi possível converter nenhuma outra página selecionada.</translation>
    </message>
    <message>
        <source>No text was found.</source>
        <translation>Não foi encontrado texto.</translation>
    </message>
    <message>
        <source>No text was found (turn on OCR for scanned pages).</source>
        <translation>Não foi encontrado texto (ative o OCR para páginas digitalizadas).</translation>
    </message>
    <message>
        <source>This output format cannot be written yet.</source>
        <translation>Este formato de saída ainda não pode ser escrito.</translation>
    </message>
    <message>
        <source>The text recognition could not be started.</source>
        <translation>Não foi possível iniciar o reconhecimento de texto.</translation>
    </message>
    <message>
        <source>The output could not be written.</source>
        <translation>Não foi possível escrever a saída.</translation>
    </message>
    <message>
        <source>No space left on the disk: %1.</source>
        <translation>Não há espaço livre no disco: %1.</translation>
    </message>
    <message>
        <source>The disk is read-only: %1.</source>
        <translation>O disco é só de leitura: %1.</translation>
    </message>
    <message>
        <source>No permission to write there: %1.</source>
        <translation>Sem permissão para escrever aí: %1.</translation>
    </message>
    <message>
        <source>The folder does not exist: %1.</source>
        <translation>A pasta não existe: %1.</translation>
    </message>
    <message>
        <source>The output folder is not a folder: %1.</source>
        <translation>A pasta de saída não é uma pasta: %1.</translation>
    </message>
    <message>
        <source>The output could not be written: %1.</source>
        <translation>Não foi possível escrever a saída: %1.</translation>
    </message>
    <message>
        <source>Page %1 could not be rendered: no space left in the temporary folder %2.</source>
        <translation>Não foi possível renderizar a página %1: não há espaço livre na pasta temporária %2.</translation>
    </message>
    <message>
        <source>Page %1 could not be rendered: the temporary folder %2 cannot be written.</source>
        <translation>Não foi possível renderizar a página %1: não é possível escrever na pasta temporária %2.</translation>
    </message>
    <message>
        <source>A picture of page %1 could not be written: no space left in the temporary folder %2.</source>
        <translation>Não foi possível escrever uma imagem da página %1: não há espaço livre na pasta temporária %2.</translation>
    </message>
    <message>
        <source>A picture of page %1 could not be written: the temporary folder %2 cannot be written.</source>
        <translation>Não foi possível escrever uma imagem da página %1: não é possível escrever na pasta temporária %2.</translation>
    </message>
    <message>
        <source>Not enough memory to convert this file.</source>
        <translation>Memória insuficiente para converter este ficheiro.</translation>
    </message>
    <message>
        <source>The conversion stopped unexpectedly.</source>
        <translation>A conversão parou inesperadamente.</translation>
    </message>
    <message>
        <source>The library says: %1</source>
        <translation>A biblioteca indica: %1</translation>
    </message>
    <message>
        <source>Page %1 does not exist; pages in the file: %2.</source>
        <translation>A página %1 não existe; páginas do ficheiro: %2.</translation>
    </message>
    <message>
        <source>Page %1 could not be read; it may be damaged.</source>
        <translation>Não foi possível ler a página %1; pode estar danificada.</translation>
    </message>
    <message>
        <source>Page %1 is too large to render at any Image Option setting.</source>
        <translation>Nenhuma definição das Opções de imagem permite renderizar a página %1: é demasiado grande.</translation>
    </message>
    <message>
        <source>Page %1 is too large to render at this resolution; the largest Image Option setting that works for it is %2 % (%3 dpi).</source>
        <translation>A página %1 é demasiado grande para ser renderizada com esta resolução; a maior definição das Opções de imagem que funciona para ela é %2 % (%3 ppp).</translation>
    </message>
    <message>
        <source>Page %1 is damaged; it is blank in the output.</source>
        <translation>A página %1 está danificada; fica em branco na saída.</translation>
    </message>
    <message>
        <source>Page %1 is damaged; it is shown in part in the output.</source>
        <translation>A página %1 está danificada; aparece só em parte na saída.</translation>
    </message>
    <message>
        <source>Page %1 could not be rendered for recognition; it is blank in the output.</source>
        <translation>Não foi possível renderizar a página %1 para o reconhecimento; fica em branco na saída.</translation>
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
        <translation>Páginas em branco ou incompletas na saída:</translation>
    </message>
    <message>
        <source>Skipped: the file is protected and no password was entered (click the lock icon to enter it).</source>
        <translation>Ignorado: o ficheiro está protegido e não foi introduzida nenhuma palavra-passe (clique no ícone do cadeado para a introduzir).</translation>
    </message>
    <message>
        <source>The disk does not accept this file name (a character in it or its length): %1. Choose another output folder or rename the PDF.</source>
        <translation>O disco não aceita este nome de ficheiro (um dos seus caracteres ou o seu comprimento): %1. Escolha outra pasta de saída ou mude o nome do PDF.</translation>
    </message>
    <message>
        <source>Page %1 could not be drawn: not enough memory. Choose a lower Image Option setting or close other programs.</source>
        <translation>Não foi possível desenhar a página %1: memória insuficiente. Escolha uma definição mais baixa nas Opções de imagem ou feche outros programas.</translation>
    </message>
    <message>
        <source>Every name for the output is taken in the folder %1.</source>
        <translation>Todos os nomes para a saída já estão ocupados na pasta %1.</translation>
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
        <translation>Versão %1</translation>
    </message>
</context>
<context>
    <name>rezirezu::app::CConversionProblemsDlg</name>
    <message>
        <source>Conversion finished</source>
        <translation>Conversão concluída</translation>
    </message>
    <message>
        <source>These files were not converted, or not completely:</source>
        <translation>Estes ficheiros não foram convertidos, ou não por completo:</translation>
    </message>
</context>
<context>
    <name>rezirezu::app::CConvertFinishedDlg</name>
    <message>
        <source>Conversion finished</source>
        <translation>Conversão concluída</translation>
    </message>
    <message>
        <source>Notice:</source>
        <translation>Aviso:</translation>
    </message>
    <message>
        <source>Following files probably contain scanned or image only pages, which don&apos;t have any font and text information. In this case, you may get blank pages.</source>
        <translation>Os ficheiros seguintes contêm provavelmente páginas digitalizadas ou só com imagens, sem qualquer informação de tipo de letra ou de texto. Neste caso, poderá obter páginas em branco.</translation>
    </message>
    <message>
        <source>Please activate OCR in &apos;OCR Option&apos; and try again.</source>
        <translation>Ative o OCR em «Opções de OCR» e tente novamente.</translation>
    </message>
    <message>
        <source>Learn More</source>
        <translation>Saber mais</translation>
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
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Canceling...</source>
        <translation>A cancelar...</translation>
    </message>
    <message>
        <source>Detecting page %1 of %2</source>
        <translation>A detetar a página %1 de %2</translation>
    </message>
    <message>
        <source>Analyzing page %1 of %2</source>
        <translation>A analisar a página %1 de %2</translation>
    </message>
</context>
<context>
    <name>rezirezu::app::CDownloadDlg</name>
    <message>
        <source>Online Update</source>
        <translation>Atualização online</translation>
    </message>
    <message>
        <source>New release found!</source>
        <translation>Nova versão encontrada!</translation>
    </message>
    <message>
        <source>What’s new:</source>
        <translation>Novidades:</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>Atualizar</translation>
    </message>
    <message>
        <source>Skip this version</source>
        <translation>Ignorar esta versão</translation>
    </message>
    <message>
        <source>Remind me later</source>
        <translation>Lembrar-me mais tarde</translation>
    </message>
    <message>
        <source>Checking for the latest version...</source>
        <translation>A procurar a versão mais recente...</translation>
    </message>
    <message>
        <source>Failed, online upgrade requires Internet access,</source>
        <translation>Falhou: a atualização online requer acesso à Internet,</translation>
    </message>
    <message>
        <source>please check your Internet setting and try again.</source>
        <translation>verifique as definições de Internet e tente novamente.</translation>
    </message>
    <message>
        <source>This is the latest version.</source>
        <translation>Esta é a versão mais recente.</translation>
    </message>
    <message>
        <source>The update information could not be read.</source>
        <translation>Não foi possível ler as informações da atualização.</translation>
    </message>
</context>
<context>
    <name>rezirezu::app::CExcelOptionDlg</name>
    <message>
        <source>%1 Option</source>
        <translation>Opções de %1</translation>
    </message>
    <message>
        <source>Table Auto-detection:</source>
        <translation>Deteção automática de tabelas:</translation>
    </message>
    <message>
        <source>Detect tables based on table borders</source>
        <translation>Detetar tabelas pelos limites da tabela</translation>
    </message>
    <message>
        <source>Detect tables based on data structures</source>
        <translation>Detetar tabelas pela estrutura dos dados</translation>
    </message>
    <message>
        <source>Recommended for table with enough borders for detecting tables</source>
        <translation>Recomendado para tabelas com limites suficientes para a deteção</translation>
    </message>
    <message>
        <source>Recommended for table with no borders, or table was not detected by option above</source>
        <translation>Recomendado para tabelas sem limites ou não detetadas pela opção acima</translation>
    </message>
    <message>
        <source>Output:</source>
        <translation>Saída:</translation>
    </message>
    <message>
        <source>Convert all content, including table data and text data</source>
        <translation>Converter todo o conteúdo, incluindo dados de tabelas e de texto</translation>
    </message>
    <message>
        <source>Convert table areas only</source>
        <translation>Converter apenas as áreas de tabela</translation>
    </message>
    <message>
        <source>Sheet:</source>
        <translation>Folha:</translation>
    </message>
    <message>
        <source>Convert the whole document in one sheet</source>
        <translation>Converter todo o documento numa única folha</translation>
    </message>
    <message>
        <source>Convert multiple pages into different sheets</source>
        <translation>Converter várias páginas em folhas diferentes</translation>
    </message>
    <message>
        <source>Format:</source>
        <translation>Formatação:</translation>
    </message>
    <message>
        <source>Keep original formatting</source>
        <translation>Manter a formatação original</translation>
    </message>
    <message>
        <source>Keep data without formatting (default)</source>
        <translation>Manter os dados sem formatação (predefinição)</translation>
    </message>
    <message>
        <source>* If auto detection is not correct, you can also select table areas and edit as you wish manually, tools are available in built-in PDF Reader.</source>
        <translation>* Se a deteção automática não estiver correta, também pode selecionar as áreas de tabela e editá-las manualmente como pretender; as ferramentas estão disponíveis no leitor de PDF integrado.</translation>
    </message>
    <message>
        <source>Apply to all files (Convert to %1 Only)</source>
        <translation>Aplicar a todos os ficheiros (apenas conversão para %1)</translation>
    </message>
</context>
<context>
    <name>rezirezu::app::CGridTipsDlg</name>
    <message>
        <source>Tips</source>
        <translation>Sugestões</translation>
    </message>
    <message>
        <source>In the built-in PDF reader, you can draw table or image areas.</source>
        <translation>No leitor de PDF integrado, pode desenhar áreas de tabela ou de imagem.</translation>
    </message>
    <message>
        <source>Table Areas</source>
        <translation>Áreas de tabela</translation>
    </message>
    <message>
        <source>Click &apos;Show Table&apos; button, the app will detect table data in current page automatically. If auto detection is not correct, you can mark the table area manually, draw lines for columns and rows, merge or split cells as you wish.</source>
        <translation>Clique no botão «Mostrar tabela» e o programa deteta automaticamente os dados de tabela da página atual. Se a deteção automática não estiver correta, pode marcar a área de tabela manualmente, traçar linhas para colunas e linhas e unir ou dividir células como pretender.</translation>
    </message>
    <message>
        <source>Learn More...</source>
        <translation>Saber mais...</translation>
    </message>
    <message>
        <source>Image Areas</source>
        <translation>Áreas de imagem</translation>
    </message>
    <message>
        <source>You can mark image areas.</source>
        <translation>Pode marcar áreas de imagem.</translation>
    </message>
    <message>
        <source>Video tutorial on youtube</source>
        <translation>Tutorial em vídeo no YouTube</translation>
    </message>
</context>
<context>
    <name>rezirezu::app::CImageOptionDlg</name>
    <message>
        <source>Image Option</source>
        <translation>Opções de imagem</translation>
    </message>
    <message>
        <source>Resolution:</source>
        <translation>Resolução:</translation>
    </message>
    <message>
        <source>Apply to all files (Convert to images only)</source>
        <translation>Aplicar a todos os ficheiros (apenas conversão para imagens)</translation>
    </message>
</context>
<context>
    <name>rezirezu::app::CInputPasswordDlg</name>
    <message>
        <source>Input Password</source>
        <translation>Introduzir palavra-passe</translation>
    </message>
    <message>
        <source>Password:</source>
        <translation>Palavra-passe:</translation>
    </message>
</context>
<context>
    <name>rezirezu::app::CListCtrlEx</name>
    <message>
        <source>Please click lock icon to input user password or ownerpassword</source>
        <translation>Clique no ícone do cadeado para introduzir a palavra-passe de utilizador ou de proprietário</translation>
    </message>
    <message>
        <source>Remove This Item</source>
        <translation>Remover este item</translation>
    </message>
    <message>
        <source>Clear All Items</source>
        <translation>Limpar todos os itens</translation>
    </message>
    <message>
        <source>Input Password</source>
        <translation>Introduzir palavra-passe</translation>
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
        <translation>Importou ficheiros PDF protegidos por palavra-passe de abertura. Clique no ícone do cadeado e introduza a palavra-passe correta para continuar.</translation>
    </message>
    <message>
        <source>Do not show this again</source>
        <translation>Não mostrar novamente</translation>
    </message>
    <message>
        <source>    Please make sure that table area is correct before you edit the table structures. Once you adjust the table area again, the rows and columns you add will be removed.</source>
        <translation>    Certifique-se de que a área de tabela está correta antes de editar a estrutura da tabela. Se voltar a ajustar a área de tabela, as linhas e colunas que adicionou serão removidas.</translation>
    </message>
    <message>
        <source>Do not show this again.</source>
        <translation>Não mostrar novamente.</translation>
    </message>
</context>
<context>
    <name>rezirezu::app::CPDFPreview</name>
    <message>
        <source>This document is protected by a password. Click the lock icon beside it in the file list and type the password to see its pages.</source>
        <translation>Este documento está protegido por palavra-passe. Clique no ícone do cadeado ao lado dele na lista de ficheiros e escreva a palavra-passe para ver as páginas.</translation>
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
        <translation>Ficheiro</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Tamanho</translation>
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
        <translation>Adicionar</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Remover</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Limpar</translation>
    </message>
    <message>
        <source>Convert</source>
        <translation>Converter</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Output Format</source>
        <translation>Formato de saída</translation>
    </message>
    <message>
        <source>Apply to all imported files</source>
        <translation>Aplicar a todos os ficheiros importados</translation>
    </message>
    <message>
        <source>Output Setting</source>
        <translation>Definições de saída</translation>
    </message>
    <message>
        <source>OCR Option</source>
        <translation>Opções de OCR</translation>
    </message>
    <message>
        <source>Option</source>
        <translation>Opções</translation>
    </message>
    <message>
        <source>All pages</source>
        <translation>Todas as páginas</translation>
    </message>
    <message>
        <source>Selected particular pages</source>
        <translation>Páginas específicas selecionadas</translation>
    </message>
    <message>
        <source>Invalid</source>
        <translation>Inválido</translation>
    </message>
    <message>
        <source>Output Folder</source>
        <translation>Pasta de saída</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Abrir</translation>
    </message>
    <message>
        <source>Browse</source>
        <translation>Procurar</translation>
    </message>
    <message>
        <source>Previous page</source>
        <translation>Página anterior</translation>
    </message>
    <message>
        <source>Next page</source>
        <translation>Página seguinte</translation>
    </message>
    <message>
        <source>Zoom in</source>
        <translation>Ampliar</translation>
    </message>
    <message>
        <source>Zoom out</source>
        <translation>Reduzir</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Ajuda</translation>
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
        <translation>Fechar</translation>
    </message>
    <message>
        <source>Show table</source>
        <translation>Mostrar tabela</translation>
    </message>
    <message>
        <source>Edit table area</source>
        <translation>Editar área de tabela</translation>
    </message>
    <message>
        <source>Mark image area</source>
        <translation>Marcar área de imagem</translation>
    </message>
    <message>
        <source>Remove table area</source>
        <translation>Remover área de tabela</translation>
    </message>
    <message>
        <source>Add horizontal line</source>
        <translation>Adicionar linha horizontal</translation>
    </message>
    <message>
        <source>Add vertical line</source>
        <translation>Adicionar linha vertical</translation>
    </message>
    <message>
        <source>Remove table line</source>
        <translation>Remover linha de tabela</translation>
    </message>
    <message>
        <source>Merge cells</source>
        <translation>Unir células</translation>
    </message>
    <message>
        <source>Split cell</source>
        <translation>Dividir célula</translation>
    </message>
    <message>
        <source>Rotate left</source>
        <translation>Rodar para a esquerda</translation>
    </message>
    <message>
        <source>Rotate right</source>
        <translation>Rodar para a direita</translation>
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
        <translation>O idioma principal foi alterado. Pretende reiniciar o programa agora?</translation>
    </message>
    <message>
        <source>Output folder does not exist, please select another one.</source>
        <translation>A pasta de saída não existe; selecione outra.</translation>
    </message>
    <message>
        <source>Select Output Folder</source>
        <translation>Selecionar pasta de saída</translation>
    </message>
    <message>
        <source>Part</source>
        <translation>Parte</translation>
    </message>
    <message>
        <source>The converter could not be started, so nothing can be converted: %1</source>
        <translation>Não foi possível iniciar o conversor, pelo que nada pode ser convertido: %1</translation>
    </message>
    <message>
        <source>Failed to import the following files: they are not normal PDF files, or they are damaged.</source>
        <translation>Não foi possível importar os ficheiros seguintes: não são PDF válidos ou estão danificados.</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Erro</translation>
    </message>
    <message>
        <source>Invalid password, please try again.</source>
        <translation>Palavra-passe inválida; tente novamente.</translation>
    </message>
    <message>
        <source>Click &quot;OK&quot; to set as &quot;All Pages&quot;, or click &quot;Cancel&quot; to retype again.</source>
        <translation>Clique em «OK» para definir «Todas as páginas» ou em «Cancelar» para escrever novamente.</translation>
    </message>
    <message>
        <source>Zoom In</source>
        <translation>Ampliar</translation>
    </message>
    <message>
        <source>Zoom Out</source>
        <translation>Reduzir</translation>
    </message>
    <message>
        <source>The area template could not be saved: %1</source>
        <translation>Não foi possível guardar o modelo de áreas: %1</translation>
    </message>
    <message>
        <source>The file is not an area template that can be read; nothing was changed.</source>
        <translation>O ficheiro não é um modelo de áreas legível; nada foi alterado.</translation>
    </message>
    <message>
        <source>Enable auto detection</source>
        <translation>Ativar a deteção automática</translation>
    </message>
    <message>
        <source>Disable auto detection</source>
        <translation>Desativar a deteção automática</translation>
    </message>
    <message>
        <source>Show table areas</source>
        <translation>Mostrar áreas de tabela</translation>
    </message>
    <message>
        <source>Current page</source>
        <translation>Página atual</translation>
    </message>
    <message>
        <source>Analyze by table border</source>
        <translation>Analisar pelos limites da tabela</translation>
    </message>
    <message>
        <source>Analyze by data structure</source>
        <translation>Analisar pela estrutura dos dados</translation>
    </message>
    <message>
        <source>Analyze by individual data</source>
        <translation>Analisar por dados individuais</translation>
    </message>
    <message>
        <source>Selected area</source>
        <translation>Área selecionada</translation>
    </message>
    <message>
        <source>All areas</source>
        <translation>Todas as áreas</translation>
    </message>
    <message>
        <source>Apply row to all table areas</source>
        <translation>Aplicar a linha a todas as áreas de tabela</translation>
    </message>
    <message>
        <source>Apply column to all table areas</source>
        <translation>Aplicar a coluna a todas as áreas de tabela</translation>
    </message>
    <message>
        <source>Apply layout to all pages</source>
        <translation>Aplicar o esquema a todas as páginas</translation>
    </message>
    <message>
        <source>Save area template</source>
        <translation>Guardar modelo de áreas</translation>
    </message>
    <message>
        <source>Load area template</source>
        <translation>Carregar modelo de áreas</translation>
    </message>
    <message>
        <source>Remove areas</source>
        <translation>Remover áreas</translation>
    </message>
    <message>
        <source>Technical Support</source>
        <translation>Suporte técnico</translation>
    </message>
    <message>
        <source>Visit Product Page</source>
        <translation>Visitar a página do produto</translation>
    </message>
    <message>
        <source>Check for Update...</source>
        <translation>Procurar atualizações...</translation>
    </message>
    <message>
        <source>About %1</source>
        <translation>Acerca de %1</translation>
    </message>
    <message>
        <source>%1 could not be opened: the desktop has no program for it.</source>
        <translation>Não foi possível abrir %1: o ambiente de trabalho não tem nenhum programa para o abrir.</translation>
    </message>
    <message>
        <source>The converter is not running.</source>
        <translation>O conversor não está em execução.</translation>
    </message>
    <message>
        <source>The file could not be converted.</source>
        <translation>Não foi possível converter o ficheiro.</translation>
    </message>
    <message>
        <source>%1 no longer exists: it was moved or deleted.</source>
        <translation>%1 já não existe: foi movido ou eliminado.</translation>
    </message>
    <message>
        <source>The output folder needs its full path, starting with &quot;/&quot;: type it in full or select the folder with Browse.</source>
        <translation>A pasta de saída precisa do caminho completo, a começar por «/»: escreva-o por inteiro ou selecione a pasta com «Procurar».</translation>
    </message>
</context>
<context>
    <name>rezirezu::app::CTextOptionDlg</name>
    <message>
        <source>Text Option</source>
        <translation>Opções de texto</translation>
    </message>
    <message>
        <source>Show Page Number</source>
        <translation>Mostrar número de página</translation>
    </message>
    <message>
        <source>Apply to all files (Convert to text only)</source>
        <translation>Aplicar a todos os ficheiros (apenas conversão para texto)</translation>
    </message>
</context>
<context>
    <name>rezirezu::app::CUpdateDownloadDlg</name>
    <message>
        <source>Downloading</source>
        <translation>A transferir</translation>
    </message>
    <message>
        <source>Current speed:</source>
        <translation>Velocidade atual:</translation>
    </message>
    <message>
        <source>Estimated time left:</source>
        <translation>Tempo restante estimado:</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Erro</translation>
    </message>
    <message>
        <source>The update cannot be saved in %1.</source>
        <translation>Não é possível guardar a atualização em %1.</translation>
    </message>
    <message>
        <source>URL error</source>
        <translation>Erro de URL</translation>
    </message>
    <message>
        <source>cannot connect to server</source>
        <translation>não é possível ligar ao servidor</translation>
    </message>
    <message>
        <source>Download Status</source>
        <translation>Estado da transferência</translation>
    </message>
    <message>
        <source>The download is larger than the update should be.</source>
        <translation>A transferência é maior do que a atualização deveria ser.</translation>
    </message>
    <message>
        <source>The downloaded update is damaged or incomplete. It has been deleted.</source>
        <translation>A atualização transferida está danificada ou incompleta. Foi eliminada.</translation>
    </message>
    <message>
        <source>The downloaded file is not a Debian package. It has been deleted.</source>
        <translation>O ficheiro transferido não é um pacote Debian. Foi eliminado.</translation>
    </message>
    <message>
        <source>The downloaded update cannot be read. It has been deleted.</source>
        <translation>Não é possível ler a atualização transferida. Foi eliminada.</translation>
    </message>
    <message>
        <source>Online Update</source>
        <translation>Atualização online</translation>
    </message>
    <message>
        <source>The update has been downloaded and checked. Open it with the package installer now? The program will close.</source>
        <translation>A atualização foi transferida e verificada. Abri-la agora com o instalador de pacotes? O programa será fechado.</translation>
    </message>
    <message>
        <source>Cannot start the installer: no program opens Debian packages on this desktop. The checked update is kept as %1 to be installed by other means.</source>
        <translation>Não é possível iniciar o instalador: nenhum programa deste ambiente de trabalho abre pacotes Debian. A atualização verificada fica guardada como %1 para ser instalada por outros meios.</translation>
    </message>
</context>
<context>
    <name>rezirezu::app::EPUBOptionDlg</name>
    <message>
        <source>EPUB Option</source>
        <translation>Opções de EPUB</translation>
    </message>
    <message>
        <source>Add blank line between paragraphs</source>
        <translation>Adicionar uma linha em branco entre parágrafos</translation>
    </message>
    <message>
        <source>Keep images in EPUB</source>
        <translation>Manter as imagens no EPUB</translation>
    </message>
    <message>
        <source>*This option is useful if your PDF has background image in every page.</source>
        <translation>*Esta opção é útil se o seu PDF tiver uma imagem de fundo em todas as páginas.</translation>
    </message>
    <message>
        <source>Convert table as image</source>
        <translation>Converter a tabela em imagem</translation>
    </message>
    <message>
        <source>*Table in PDF can be detected, if it is too complex for EPUB format, you can keep it as image.</source>
        <translation>*As tabelas do PDF podem ser detetadas; se uma tabela for demasiado complexa para o formato EPUB, pode mantê-la como imagem.</translation>
    </message>
    <message>
        <source>Apply to all files (Convert to EPUB Only)</source>
        <translation>Aplicar a todos os ficheiros (apenas conversão para EPUB)</translation>
    </message>
</context>
<context>
    <name>rezirezu::app::OCROptionDlg</name>
    <message>
        <source>OCR Option</source>
        <translation>Opções de OCR</translation>
    </message>
    <message>
        <source>Perform OCR</source>
        <translation>Executar OCR</translation>
    </message>
    <message>
        <source>Language:</source>
        <translation>Idioma:</translation>
    </message>
    <message>
        <source>Apply to all imported files.</source>
        <translation>Aplicar a todos os ficheiros importados.</translation>
    </message>
    <message>
        <source>Tips</source>
        <translation>Sugestões</translation>
    </message>
    <message>
        <source>Please be patient, OCR may take a longer time to process</source>
        <translation>Tenha paciência, o OCR pode demorar mais tempo a processar</translation>
    </message>
    <message>
        <source>Improve accuracy by increasing scanning resolution up to 300 dpi or higher</source>
        <translation>Melhore a precisão aumentando a resolução de digitalização para 300 ppp ou mais</translation>
    </message>
    <message>
        <source>Select picture areas (hold left click and drag an area) before conversion to improve result</source>
        <translation>Selecione áreas de imagem (mantenha premido o botão esquerdo e arraste uma área) antes da conversão para melhorar o resultado</translation>
    </message>
    <message>
        <source>Rotate pages to the correct orientation can also improve output quality</source>
        <translation>Rodar as páginas para a orientação correta também pode melhorar a qualidade do resultado</translation>
    </message>
    <message>
        <source>Learn More</source>
        <translation>Saber mais</translation>
    </message>
</context>
</TS>
