// The sample world's Spanish (1) and English (2) tables: the captions of the windows of the
// shell, the register and the reports, by control name; the table of a language gathers them
// with the captions of the clinical windows and the messages (translation_captions.cpp,
// translation_messages.cpp, translation_modules.cpp).
#include "tools/world/translation_world.h"

namespace lumeno::mundo {
namespace {

// Buttons most windows share.
const Texto kOk{"Ok", "OK", "OK", "OK"};
// The four texts are the control name, then the Portuguese, English and Spanish captions; a row
// with English and Spanish swapped still compiles and puts the wrong language on screen. Here only
// the English differs: "Cancelar", "Cancel", "Cancelar".
const Texto kCa{"Ca", "Cancelar", "Cancel", "Cancelar"};
// These shared rows fit only a window whose control has the same name and the same Portuguese
// caption. UtlCal writes its own Ok row because its button reads "Sair", and FchImg7 lists just
// kOk.
const Texto kAj{"Aj", "Ajuda", "Help", "Ayuda"};

// One row per window: the section name, then its captions. A window's own title is listed under
// the section name itself, as "FchCad" within FchCad. A control name may come back with another
// Portuguese text when the control is an array or changes its caption: LbTit has three rows in
// TBase and CkBox three in FchCef2, so the name alone does not identify a row; name and Portuguese
// text together do. The & before a letter marks its shortcut and belongs to the caption, so it may
// sit on another letter in each language.
const std::vector<Janela>& Janelas() {
    // A local static is built once, on the first call, and lives until the program ends, so the
    // reference returned stays good for both languages. Section and control names are later read
    // as Latin-1 and the captions as UTF-8, so accented letters belong only in the three caption
    // columns.
    static const std::vector<Janela> j = {
        {"TBase",
         {{"MnArq", "&Arquivo", "&File", "&Archivo"},
          {"MnFch", "&Fichas", "&Records", "&Fichas"},
          {"MnUtl", "&Utilitários", "&Utilities", "&Utilidades"},
          {"MnAju", "A&juda", "&Help", "A&yuda"},
          {"MnArqOrd", "&Trocar Ordem", "&Change Order", "&Cambiar Orden"},
          {"MnArqLoc", "&Localizar Paciente", "&Find Patient", "&Buscar Paciente"},
          {"MnArqChk", "&Checkup do Sistema", "System &Checkup", "&Chequeo del Sistema"},
          {"MnUtlCld", "Calendário", "Calendar", "Calendario"},
          {"MnAjuTop", "&Tópicos", "&Topics", "&Temas"},
          {"LbTit", "Nome do Paciente", "Patient Name", "Nombre del Paciente"},
          {"LbTit", "Sobrenome", "Surname", "Apellido"},
          {"LbTit", "NºCad", "Reg.No", "NºReg"}}},
        {"LocDad", {kOk, kCa, kAj}},
        {"UtlCal", {{"UtlCal", "Calculadora", "Calculator", "Calculadora"}, {"Ok", "Sair", "Exit", "Salir"}}},
        {"UtlHor", {{"UtlHor", "Data - Hora", "Date - Time", "Fecha - Hora"},
                    {"LbData", "Data Atual:", "Today:", "Fecha:"},
                    {"LbHora", "Hora Local:", "Local Time:", "Hora Local:"},
                    {"LbExData", "Exemplo:", "Example:", "Ejemplo:"},
                    {"LbExHora", "Exemplo:", "Example:", "Ejemplo:"},
                    kOk, kCa, kAj}},
        {"Calendar", {{"Calendar", "Calendário", "Calendar", "Calendario"},
                      {"LbHoje", "Data Atual", "Today", "Fecha Actual"},
                      {"LbMes", "Mês / Ano", "Month / Year", "Mes / Año"},
                      {"FrMes", "Mês", "Month", "Mes"},
                      {"Ant", "&Anterior", "&Previous", "&Anterior"},
                      {"Prox", "Pró&ximo", "&Next", "&Siguiente"},
                      {"Im", "Im&primir", "&Print", "Im&primir"},
                      {"Label10", "Dê um Duplo Click sobre o dia desejado para selecioná-lo.",
                       "Double-click the day you want to choose it.", "Haga doble clic sobre el día deseado."},
                      kOk, kAj}},
        {"HlpSob", {{"Ok", "OK", "OK", "OK"}}},
        {"ArqChk", {{"ArqChk", "Checkup do Sistema", "System Checkup", "Chequeo del Sistema"},
                    {"Verificar", "Verificar", "Check", "Verificar"},
                    {"ReIndex", "ReOrdenar", "Re-sort", "Reordenar"},
                    {"LimpPront", "Prontuário", "Charts", "Prontuario"},
                    kCa, kAj}},
        {"ImpExp", {{"ImpExp", "Importar todos os Dados de um Paciente", "Import all the Data of a Patient",
                     "Importar todos los Datos de un Paciente"}}},
        {"FchCad", {{"FchCad", "Ficha de Cadastro", "Registration Card", "Ficha de Registro"},
                    {"LbNrCd", "Nº do Cadastro", "Reg. Number", "Nº de Registro"},
                    {"LbNomC", "Nome do Paciente", "Patient Name", "Nombre del Paciente"},
                    {"LbSobr", "Sobrenome", "Surname", "Apellido"},
                    {"LbDatN", "Data Nascimento", "Date of Birth", "Fecha Nacimiento"},
                    {"LbIdad", "Idade", "Age", "Edad"},
                    {"LbSexo", "Sexo", "Sex", "Sexo"},
                    {"LbECiv", "Estado Civil", "Marital St.", "Estado Civil"},
                    {"LbMunR", "Cidade", "City", "Ciudad"},
                    {"LbEml", "e-mail", "e-mail", "e-mail"},
                    {"LbDatR", "Retorno", "Return", "Retorno"},
                    {"Im", "Imprimir", "Print", "Imprimir"},
                    kOk, kAj}},
        {"CnfPrn", {{"CnfPrn", "Configuração da Impressora / Página", "Printer / Page Setup",
                     "Configuración de Impresora / Página"},
                    {"FrCab", "Cabeçalho", "Header", "Encabezado"},
                    {"FlagCab", "Imprimir Cabeçalho Padrão", "Print Standard Header", "Imprimir Encabezado"},
                    {"FrRod", "Rodapé", "Footer", "Pie de Página"},
                    {"FlagRod", "Imprimir Rodapé Padrão", "Print Standard Footer", "Imprimir Pie Estándar"},
                    {"FrLogo", "Logotipo", "Logo", "Logotipo"},
                    {"FlagLogo", "Imprimir Logotipo", "Print Logo", "Imprimir Logotipo"},
                    {"BtmCnfPrn3", "Escolher &Logotipo", "Choose &Logo", "Elegir &Logotipo"},
                    {"BtmCnfPrn2", "Configurar Im&pressora", "&Printer Setup", "Config. Im&presora"},
                    {"BtmCnfPrn1", "&Configurar Página", "Page &Setup", "&Configurar Página"},
                    {"Teste", "Imprimir Teste", "Print Test", "Imprimir Prueba"},
                    kOk, kAj}},
        {"CnfPrn1", {{"CnfPrn1", "Configuração da Página", "Page Setup", "Configuración de Página"},
                     {"FrBox", "Box", "Boxes", "Marcos"},
                     {"BoxLog", "Box do Logotipo", "Logo Box", "Marco del Logotipo"},
                     {"BoxCab", "Box do Cabeçalho", "Header Box", "Marco del Encabezado"},
                     {"LbEspess", "Espessura", "Thickness", "Espesor"},
                     {"FrMarg", "Margem", "Margins", "Márgenes"},
                     kOk, kAj}},
        {"CnfPrn3", {{"CnfPrn3", "Configurar Impressão", "Printer Setup", "Configurar Impresión"},
                     {"FrPap", "Papel", "Paper", "Papel"},
                     {"LbTam", "Tamanho", "Size", "Tamaño"},
                     {"FrOri", "Orientação", "Orientation", "Orientación"},
                     {"OpOri", "Retrato", "Portrait", "Vertical"},
                     {"OpOri", "Paisagem", "Landscape", "Horizontal"},
                     {"OpQld", "Configuração da Impressora", "Printer Settings", "Según la Impresora"},
                     kOk}},
        {"CnfKdd", {{"CnfKdd", "Selecionar Diretório de Dados", "Select Data Folder", "Seleccionar Carpeta de Datos"},
                    {"LbPacientes", "de Pacientes", "Patients", "Pacientes"},
                    kOk, kCa, kAj}},
        {"MnuCad", {{"MnuCad", "Localizar / Escolher Paciente", "Find / Choose Patient", "Buscar / Elegir Paciente"},
                    {"LbTit", "Nome do Paciente", "Patient Name", "Nombre del Paciente"},
                    {"LbTit", "Sobrenome", "Surname", "Apellido"},
                    kOk, kCa, kAj}},
        {"PrnCol", {{"Video", "Vídeo", "Screen", "Pantalla"},
                    {"Impressora", "Impressora", "Printer", "Impresora"},
                    kCa, kAj}},
        {"RelVid", {{"RelVid", "Relatório no Vídeo", "Report on Screen", "Informe en Pantalla"}}},
        {"FchImg", {{"FchImg", "Ficha de Imagens", "Images", "Ficha de Imágenes"},
                    {"VerTodos", "Ver &Todos", "See &All", "Ver &Todas"},
                    {"CkData", "Ver Data", "Show Date", "Ver Fecha"},
                    {"Editar", "Editar", "Edit", "Editar"},
                    {"Laudo", "Laudo", "Report", "Informe"},
                    {"Excluir", "Excluir", "Delete", "Borrar"},
                    {"Sequencia", "Sequência", "Slide Show", "Secuencia"},
                    {"Im", "Imprimir", "Print", "Imprimir"},
                    kOk, kAj}},
        {"FchImg6", {{"FchImg6", "Imprimir Imagens Selecionadas", "Print Selected Images",
                      "Imprimir Imágenes Elegidas"},
                     {"LbNum", "Nº de Imagens", "No. of Images", "Nº de Imágenes"},
                     {"Im", "Impressora", "Printer", "Impresora"},
                     {"Visualizar", "&Visualizar", "Pre&view", "&Visualizar"},
                     {"Configurar", "Configurar", "Setup", "Configurar"},
                     kCa, kAj}},
        {"FchImg7", {{"FchImg7", "Visualizar LayOut das Imagens", "Images Layout Preview",
                      "Vista del Diseño de las Imágenes"},
                     kOk}},
        {"FchTra", {{"LbAna", "Análise:", "Analysis:", "Análisis:"},
                    {"CkPron", "Pronunciar", "Speak", "Decir"},
                    {"BtUndo", "Desfazer", "Undo", "Deshacer"}}},
        {"FchCef", {{"FchCef", "Fichas Cefalométrica e Facial", "Cephalometric and Facial Records",
                     "Fichas Cefalométrica y Facial"},
                    {"LbCombo", "Análise", "Analysis", "Análisis"},
                    {"Grafico", "Gráfico", "Chart", "Gráfico"},
                    {"Label2", "Importar Valores do Traçado:", "Import Tracing Values:",
                     "Importar Valores del Trazado:"},
                    {"LbTitulo", "Digite a Data do Exame:", "Type the Exam Date:", "Escriba la Fecha del Examen:"},
                    {"Im", "Imprimir", "Print", "Imprimir"},
                    kOk, kAj}},
        // The image report: its caption names the image, so only the buttons are listed.
        {"FchImg4", {{"Im", "Imprimir", "Print", "Imprimir"},
                     {"Email", "E-mail", "E-mail", "E-mail"},
                     {"Procur", "Procurar", "Find", "Buscar"},
                     {"Substituir", "Substituir", "Replace", "Reemplazar"},
                     {"Padrao", "Ler Padrão", "Load Std.", "Leer Patrón"},
                     {"Padrao", "Grv Padrão", "Save Std.", "Grb Patrón"},
                     {"Frases", "Frases", "Phrases", "Frases"},
                     {"Excluir", "Excluir", "Delete", "Borrar"},
                     kOk, kCa, kAj}},
        {"FchImg2", {{"FchImg2", "Editar Imagem", "Edit Image", "Editar Imagen"},
                     {"Capturar", "Capt&urar", "Capt&ure", "Capt&urar"},
                     {"Colar", "Col&ar", "P&aste", "Peg&ar"},
                     {"btcCopiar", "Cop&iar", "Cop&y", "Cop&iar"},
                     {"GrvImag", "&Gravar", "&Save", "&Grabar"},
                     {"LerImag", "Le&r", "&Read", "Lee&r"},
                     {"Fr3", "Aumentar %", "Zoom %", "Aumentar %"},
                     {"Girar", "G &90°", "R &90°", "G &90°"},
                     {"Espelhar", "Espel", "Mirror", "Espejo"},
                     {"Im", "Imprimir", "Print", "Imprimir"},
                     kCa, kAj}},
        {"SelArq", {{"FrNom", "Nome do Arquivo", "File Name", "Nombre del Archivo"},
                    {"FrArq", "Arquivos:", "Files:", "Archivos:"},
                    {"FrMsk", "Tipo de Arquivo", "File Type", "Tipo de Archivo"},
                    {"FrDir", "Pastas ou Diretórios:", "Folders:", "Carpetas o Directorios:"},
                    {"FrDrv", "Unidades de Disco:", "Drives:", "Unidades de Disco:"},
                    {"CkImg", "Visualizar Imagem", "Show Image", "Ver Imagen"},
                    {"FrDat", "Data e Hora", "Date and Time", "Fecha y Hora"},
                    kCa, kAj}},
        {"FchTra1", {{"FchTra1", "Idade Esquelética", "Skeletal Age", "Edad Ósea"},
                     kOk, kCa,
                     {"Im", "Imprimir", "Print", "Imprimir"},
                     kAj}},
        {"FchImg8", {{"FchImg8", "Sequência de Imagens", "Image Sequences", "Secuencias de Imágenes"},
                     {"LbInterv1", "Intervalo padrão de", "Default display", "Intervalo estándar de"},
                     {"LbInterv2", "exibição da imagem", "time of an image", "exhibición de imagen"},
                     {"CkRepet", "Repetir a sequência", "Repeat the sequence", "Repetir la secuencia"},
                     {"CkVerImg", "Visualizar Imagem", "Show Image", "Ver Imagen"},
                     {"PaNaoExist", "Não existe esta Imagem", "No such image", "No existe esta Imagen"},
                     {"LbProx", "Próxima", "Next", "Siguiente"},
                     {"LbAnt", "Anterior", "Previous", "Anterior"},
                     {"LbTotImg", "Total de Imagens", "Total Images", "Total Imágenes"},
                     {"LbDurTot", "Dur. Total", "Total Time", "Dur. Total"},
                     {"Incl", "Incluir", "Add", "Incluir"},
                     {"Incl", "Novo", "New", "Nuevo"},
                     {"Excl", "Excluir", "Delete", "Eliminar"},
                     {"Mostrar", "Mostrar", "Play", "Mostrar"},
                     kOk, kAj}},
        {"FchImg9", {{"CntPaPause", "PAUSA", "PAUSE", "PAUSA"}}},
        {"FchCef2", {{"FchCef2", "Gráfico Vetorial Ortodôntico", "Orthodontic Vector Graph", "Gráfico Vectorial Ortodóntico"},
                     {"TbGvo", "Quadros Vetoriais", "Vector Frames", "Cuadros Vectoriales"},
                     {"TbGvo", "Gráfico Vetorial Ortodôntico", "Vector Graph", "Gráfico Vectorial"},
                     {"FrA", "(A) Limite Anterior das Arcadas", "(A) Anterior Limit of the Arches",
                      "(A) Límite Anterior de las Arcadas"},
                     {"FrF", "(F) Previsão de Relação Antero-Posterior das Arcadas (G)",
                      "(F) Antero-Posterior Relation Forecast of the Arches (G)",
                      "(F) Previsión de Relación Antero-Posterior (G)"},
                     {"FrH", "(H) Linha Mediana Simétrica", "(H) Symmetric Midline", "(H) Línea Media Simétrica"},
                     {"FrB", "Dentes-Chave", "Key Teeth", "Dientes Clave"},
                     {"FrC", "(C) Espaço Final das Hemiarcadas Inferiores (D)", "(C) Final Space of the Lower Half-Arches (D)",
                      "(C) Espacio Final de Hemiarcadas Inferiores (D)"},
                     {"LbAjusteF", "Ajuste nos modelos", "Model fit", "Ajuste en modelos"},
                     {"LbMovF", "movimento de", "movement of", "movimiento de"},
                     {"LbDiscrep", "discrep. com a mediana sagital", "discrep. to sagittal midline",
                      "discrep. con la media sagital"},
                     {"LbTweed", "Relação Tweediana", "Tweed Relation", "Relación de Tweed"},
                     {"CkBox", "PET:      Aceite", "PET:      Accepted", "PET:      Aceptado"},
                     {"CkBox", "com restrição", "restricted", "con restricción"},
                     {"CkBox", "rejeitado", "rejected", "rechazado"},
                     {"LbClasse", "Termina com relação molar de:", "Ends in molar relation:", "Termina en relación molar:"},
                     {"Im", "Imprimir", "Print", "Imprimir"},
                     kOk, kAj}},
        {"FchCef1", {{"CkPto", "Legenda", "Legend", "Leyenda"}, {"Im", "Imprimir", "Print", "Imprimir"}, kOk, kAj}},
        {"FchCef3", {{"FchCef3", "Análise de Movimentações - Valieri", "Tooth Movement Analysis - Valieri",
                      "Análisis de Movimientos - Valieri"},
                     {"Fr1", "O Problema", "The Problem", "El Problema"},
                     {"Fr2", "A Solução", "The Solution", "La Solución"},
                     {"OpExtr", "Sem Extrações", "No Extractions", "Sin Extracciones"},
                     {"OpExtr", "Com Extrações", "With Extractions", "Con Extracciones"},
                     {"Im", "Imprimir", "Print", "Imprimir"},
                     kOk, kAj}},
    };
    // Handed out by const reference: the callers only read the rows, and building the table for
    // one language leaves nothing behind that could alter the other.
    return j;
}

// Picks the translated caption of a row. The Portuguese text is never returned here, since it
// serves as the key of the entry.
QString Em(const Texto& t, int idioma) {
    // Only 1 gives Spanish; any other number, not just 2, falls to English. For kCa, 1 gives
    // "Cancelar" and 2 gives "Cancel". The bytes are decoded as UTF-8 because read as Latin-1 the
    // "á" of "Página" would become two wrong characters.
    return QString::fromUtf8(idioma == 1 ? t.es : t.en);
}

// The section of that name, added at the end when the table has none yet.
SecaoTg& SecaoDe(std::vector<SecaoTg>& tabela, const QString& nome) {
    // The loop variable must be a reference, as the caller adds entries to what is returned; a
    // copy would lose them. The names are compared exactly, upper and lower case apart, and the
    // first match wins.
    for (SecaoTg& s : tabela)
        if (s.nome == nome) return s;
    // Adding a section can move the whole vector, which leaves any SecaoTg reference taken earlier
    // dangling. A caller may therefore keep the result only until the next call that could add a
    // section.
    tabela.push_back(Secao(nome, {}));
    // Taken after the push, so it refers to the new section at its final place in memory.
    return tabela.back();
}

// Turns window rows into table entries for one language. It runs once for each source of captions,
// so a window present in both gets a single section, with the rows of the first source ahead.
// Nothing removes duplicates: a row given twice is entered twice.
void AcrescentarCaptions(const std::vector<Janela>& janelas, int idioma, std::vector<SecaoTg>& tabela) {
    // Windows are taken in list order, and that order decides where sections not yet in the table
    // are placed.
    for (const Janela& j : janelas) {
        // Looked up anew for each window, because the lookup for the next one may move the vector.
        // The reference holds through the inner loop, which lengthens only the entries of this
        // section.
        SecaoTg& s = SecaoDe(tabela, QString::fromLatin1(j.secao));
        // A caption is a single piece, so the Portuguese text goes in whole as a list of one and a
        // "|" in it would not be split, unlike in the messages. With idioma 1, the first row of
        // TBase gives the control "MnArq", the piece "&Arquivo" and the translation "&Archivo".
        for (const Texto& t : j.textos)
            s.entradas.push_back(Ent(1, QString::fromLatin1(t.rotulo), {QString::fromUtf8(t.pt)}, Em(t, idioma)));
    }
}

// The letter panels of the main window: "Ir para a inicial A" to Z.
void AcrescentarIniciais(int idioma, std::vector<SecaoTg>& tabela) {
    // TBase is already there when the captions were added first, so the letters go after its menu
    // and title rows; otherwise the section would be created here. The reference stays good
    // because the loop adds no section.
    SecaoTg& base = SecaoDe(tabela, "TBase");
    // Gives 26 entries, all under the control name CntAz and told apart only by their Portuguese
    // text. For 'C' and idioma 2 the pair is "Ir para a inicial C" and "Go to initial C". The
    // counter has to stay a char: as an int, arg would write the number 67 in place of the letter.
    for (char c = 'A'; c <= 'Z'; ++c)
        base.entradas.push_back(Ent(1, "CntAz", {QStringLiteral("Ir para a inicial %1").arg(c)},
                                    (idioma == 1 ? QStringLiteral("Ir a la inicial %1") : QStringLiteral("Go to initial %1")).arg(c)));
}

// The counterpart of AcrescentarCaptions for messages, which have no control name. The form of an
// entry depends on the section it lands in, not on the group it comes from.
void AcrescentarMensagens(const std::vector<GrupoMsg>& grupos, int idioma, std::vector<SecaoTg>& tabela) {
    // Several groups may name the same section; their texts then follow one another there, in the
    // order of the groups.
    for (const GrupoMsg& g : grupos) {
        // A group may name a window that already has captions, and its messages are then added
        // behind them. A name not yet in the table opens a new section at the end.
        SecaoTg& s = SecaoDe(tabela, QString::fromLatin1(g.secao));
        for (const TextoMsg& t : g.textos) {
            // The same choice as in Em, 1 for Spanish and anything else for English, repeated
            // because Em takes a Texto and not a TextoMsg. A change to the language numbers has to
            // be made in both places.
            const QString traducao = QString::fromUtf8(idioma == 1 ? t.es : t.en);
            // Decoded before the split, so that the pieces are cut from characters and not from
            // raw bytes.
            const QString pt = QString::fromUtf8(t.pt);
            // In a generic section the Portuguese text is the key as a whole, and a "|" in it
            // stays. Elsewhere "|" parts the pieces: "a|b" gives "a" and "b", a text without it
            // gives one piece, and "a||b" gives three with an empty one in the middle, since split
            // keeps empty parts. The translation is passed on unsplit in both cases.
            s.entradas.push_back(s.generica ? Gen(9, pt, traducao) : Ent(8, "", pt.split('|'), traducao));
        }
    }
}

}  // namespace

// Builds the whole table of one language, 1 for Spanish and otherwise English. Each call starts
// from an empty table and returns it by value, so the caller may change its copy freely. The order
// of the steps below sets the order of the sections and of the entries within them.
std::vector<SecaoTg> TabelaAmostra(int idioma) {
    std::vector<SecaoTg> tabela;
    // Has to be made here: SecaoDe creates missing sections with Secao, never with SecaoGen, so a
    // generic section cannot come into being later on.
    tabela.push_back(SecaoGen({}));
    // Made empty ahead of the windows to hold the second place. Left to SecaoDe, it would appear
    // only when a message group first named it, behind the window sections.
    tabela.push_back(Secao("MODULOS", {}));
    // Goes first among the captions, so TBase becomes the third section and the other windows
    // follow in the order of Janelas.
    AcrescentarCaptions(Janelas(), idioma, tabela);
    // Windows already added above receive their further rows in the same section; new ones are
    // placed after them.
    AcrescentarCaptions(CaptionsJanelas(), idioma, tabela);
    // Comes after both caption steps, so that the 26 letters stand behind the other captions of
    // TBase.
    AcrescentarIniciais(idioma, tabela);
    // The messages come last, so in a section that holds both kinds the captions precede them.
    AcrescentarMensagens(MensagensModulos(), idioma, tabela);
    AcrescentarMensagens(MensagensJanelas(), idioma, tabela);
    return tabela;
}

}  // namespace lumeno::mundo
