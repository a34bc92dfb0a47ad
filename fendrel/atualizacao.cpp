/*
 * Copies component files from a source folder into a target folder and reports the ones that did
 * not make it. Executar walks a fixed table of patterns; for each, AtualizarArqs lists the
 * matches, copies them one by one with a pause after each, and passes registrable ones to
 * RegisterComponent. Failures do not stop the run: they gather in naoAtualizados_, from which
 * MensagemFinal builds the closing text. The status, message and pause functions of the Ambiente
 * are called unchecked, so the caller must fill them before Executar; a null registrador is
 * replaced here.
 */
#include "fendrel/atualizacao.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <QThread>
#include <algorithm>
#include <cstdio>
#include <memory>

namespace fendrel {

namespace {
// Copied but never registered.
const char* const NaoRegistrar = "ATWDLL.DLL CEUTIL.DLL IC32.DLL IJL15.DLL";

struct Padrao {
    const char* padrao;
    bool registrar;
};
// Table order is run order: every OCX is handled before the first DLL.
const Padrao Padroes[] = {{"*.OCX", true}, {"*.DLL", true}, {"*.FLT", false}, {"*.INI", false}, {"*.VXD", false}};

QString Entre(const QString& caminho) { return "[" + caminho + "]"; }

QString TirarBrancosFinais(QString s) {
    while (s.endsWith(' ')) s.chop(1);
    return s;
}

// A regular file itself: no symlink, folder or device.
bool ArquivoRegular(const QFileInfo& fi) { return !fi.isSymLink() && fi.isFile(); }

// A listed name is taken when it is a regular file, not hidden (a leading '.') and not
// read-only (the owner may write it).
bool ArquivoSimples(const QFileInfo& fi) {
    return ArquivoRegular(fi) && !fi.fileName().startsWith('.') && fi.permission(QFileDevice::WriteOwner);
}
}  // namespace

Relogio RelogioReal() {
    auto inicio = std::make_shared<QElapsedTimer>();
    inicio->start();
    // Both the lambda and its copies hold the same timer through the shared pointer, so a copied
    // Relogio keeps counting from the same start.
    return {[inicio]() { return inicio->elapsed(); }, [](qint64 ms) { QThread::msleep(static_cast<unsigned long>(ms)); }};
}

Pastas LerPastas(const QString& dirPrograma) {
    Pastas p;
    p.DirOrigem = BarraFinal(dirPrograma);
    const QString comp = qEnvironmentVariable("FENDREL_COMPONENTES");
    // An unset variable and one set to nothing both lead to the default folder.
    p.DirSistema = comp.isEmpty() ? p.DirOrigem + "COMPONENTES/" : BarraFinal(comp);
    return p;
}

QString BarraFinal(const QString& caminho) { return caminho.endsWith('/') ? caminho : caminho + '/'; }

QStringList SepararTexto(const QString& texto, QChar separador) {
    if (texto.isEmpty()) return {};
    QString t = texto;
    // Closing the text with a separator makes both forms split alike: "A B" and "A B " each give
    // "A", "B" and an empty tail, which is dropped. Doubled separators inside the text still yield
    // empty items.
    if (!t.endsWith(separador)) t += separador;
    QStringList lista = t.split(separador);
    lista.removeLast();  // what follows the final separator
    return lista;
}

// Answers a position counted from 1, with 0 for absent. Case and trailing spaces are ignored, so
// "ijl15.dll " is found at 4 in the NaoRegistrar list.
int LocNomeLista(const QString& nome, const QStringList& lista) {
    const QString chave = TirarBrancosFinais(nome.toUpper());
    for (int i = 0; i < lista.size(); ++i)
        if (TirarBrancosFinais(lista[i].toUpper()) == chave) return i + 1;
    return 0;
}

ListaArqs ListarArqsDir(const QString& pasta, const QString& padrao) {
    // "*.EXT" matches a name ending in ".EXT", in any case.
    const QString fim = padrao.mid(1);
    const QDir dir(pasta);
    QStringList nomes;
    const auto entradas =
        dir.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::NoSort);
    for (const QFileInfo& fi : entradas) {
        const QString nome = fi.fileName();
        if (nome.size() > fim.size() && nome.endsWith(fim, Qt::CaseInsensitive) && ArquivoSimples(fi))
            nomes << nome;
    }
    // Names differing only in case can coexist here; the second, case-sensitive comparison fixes
    // their order, so the cut at MaxLista falls at the same place each time.
    std::sort(nomes.begin(), nomes.end(), [](const QString& a, const QString& b) {
        const int c = a.compare(b, Qt::CaseInsensitive);
        return c != 0 ? c < 0 : a < b;
    });
    ListaArqs l;
    // With 1003 matches, nomes gets the first 1000 and excedentes the last 3; with 1000 or fewer,
    // excedentes is empty.
    l.nomes = nomes.mid(0, MaxLista);
    l.excedentes = nomes.mid(MaxLista);
    return l;
}

bool CopiarArquivo(const QString& origem, const QString& destino) {
    QFile fonte(origem);
    if (!fonte.open(QIODevice::ReadOnly)) return false;
    // Written beside the target under a hidden name, then renamed over it: a failed copy
    // never leaves half a file, and a symlink in the way is replaced rather than followed.
    QTemporaryFile temp(QFileInfo(destino).path() + "/.fendrel-XXXXXX");
    if (!temp.open()) return false;
    QByteArray bloco;
    // An empty block means either end of file or a read error, which is why fonte.error() is
    // tested after the loop.
    while (!(bloco = fonte.read(1 << 16)).isEmpty())
        if (temp.write(bloco) != bloco.size()) return false;
    // Flushing before the rename makes a late write failure, such as a full disk, show while the
    // old target is still intact.
    if (fonte.error() != QFileDevice::NoError || !temp.flush()) return false;
    const auto execucao = QFileDevice::ExeOwner | QFileDevice::ExeUser | QFileDevice::ExeGroup | QFileDevice::ExeOther;
    // The copy keeps the source's permissions minus execution: 755 becomes 644.
    if (!temp.setPermissions(fonte.permissions() & ~execucao)) return false;
    // std::rename replaces an existing target, which QFile::rename refuses to do.
    if (std::rename(QFile::encodeName(temp.fileName()).constData(), QFile::encodeName(destino).constData()) != 0)
        return false;
    // The temporary name is gone after the rename, so there is nothing left to remove; on the
    // earlier returns the destructor deletes the partial file.
    temp.setAutoRemove(false);
    return true;
}

void EsperarSeg(float segundos, const Relogio& relogio) {
    // Elapsed time only: a wall clock passing midnight or being set does not change it.
    const qint64 total = qRound64(segundos * 1000.0);
    const qint64 inicio = relogio.MonotonicoMs();
    // The remainder is recomputed after each sleep, so waking early is harmless: for 2 s, a sleep
    // ending at 1500 ms is followed by one of 500. Zero or negative times return at once.
    for (qint64 passou = 0; passou < total; passou = relogio.MonotonicoMs() - inicio) relogio.Dormir(total - passou);
}

// A nonzero MSG lets failures be announced through mensagem. MSGPE decides how a file without a
// registration entry counts: 0 makes it a success, anything else a silent failure.
bool RegisterComponent(const QString& ARQREG, bool FLGREG, int MSG, int MSGPE, Registrador& registrador,
                       const std::function<void(const QString&)>& mensagem) {
    auto avisar = [&](const QString& texto) {
        if (MSG != 0) mensagem(texto);
    };
    if (ARQREG.isEmpty() || !ArquivoRegular(QFileInfo(ARQREG))) {
        avisar("O arquivo " + Entre(ARQREG) + " não foi encontrado.");
        return false;
    }
    switch (registrador.Registrar(ARQREG, FLGREG)) {
    case Registrador::NaoBiblioteca:
    case Registrador::SemEntrada:
        return MSGPE == 0;
    case Registrador::SemThread:
        avisar("Não foi possível criar a Thread de " + Entre(ARQREG) + ".");
        return false;
    case Registrador::Registrado:
        return true;
    case Registrador::Expirou:
        avisar("Erro durante o registro de " + Entre(ARQREG) + ".");
        return false;
    }
    return false;
}

Atualizacao::Atualizacao(Pastas pastas, Ambiente ambiente)
    : DirOrigem(BarraFinal(pastas.DirOrigem)), DirSistema(BarraFinal(pastas.DirSistema)), amb_(std::move(ambiente)) {
    // The pointer aims at this object's own member, so a copy of the object would still point into
    // the one it was copied from.
    if (!amb_.registrador) amb_.registrador = &linux_;
}

void Atualizacao::ShowStatus(const QString& texto) { amb_.MostrarStatus(" " + texto); }

void Atualizacao::Anotar(const QString& caminho) {
    // A file whose copy and registration both fail is listed once.
    if (!naoAtualizados_.contains(caminho)) naoAtualizados_ << caminho;
}

void Atualizacao::Executar() {
    naoAtualizados_.clear();
    ShowStatus("");
    // Must be filled before the loop below, since AtualizarArqs consults it for each registrable
    // file.
    ListaNaoReg = SepararTexto(NaoRegistrar, ' ');
    // A missing components folder is made; when it cannot be, every copy fails and is listed.
    QDir().mkpath(DirSistema);
    for (const Padrao& p : Padroes) AtualizarArqs(p.padrao, p.registrar);
    ShowStatus("");
    amb_.Mensagem(MensagemFinal());
}

void Atualizacao::AtualizarArqs(const QString& padrao, bool registrar) {
    ShowStatus("Listando arquivos " + Entre(padrao));
    const ListaArqs lista = ListarArqsDir(DirOrigem, padrao);
    for (const QString& nome : lista.nomes) {
        const QString destino = DirSistema + nome;
        ShowStatus("Copiando " + Entre(DirOrigem + nome) + " para " + Entre(destino));
        // A failed copy is noted and the loop goes on: the pause and the registration still
        // follow, the latter working on whatever stands at destino.
        if (!CopiarArquivo(DirOrigem + nome, destino)) Anotar(destino);
        amb_.EsperarSeg(2);
        if (!registrar || LocNomeLista(nome, ListaNaoReg) != 0) continue;
        ShowStatus("Registrando componente " + Entre(destino));
        // The arguments 1 and 0 ask for error messages and accept files that have nothing to
        // register, so RegistradorLinux's answer counts as success.
        if (!RegisterComponent(destino, true, 1, 0, *amb_.registrador, amb_.Mensagem)) {
            // The old fallback started REGSVR32.EXE from the source folder; nothing is started here.
            amb_.Mensagem("A função RegisterComponent() não conseguiu registrar " + Entre(destino) +
                          "\r\nO Setup tentará registrá-la utilizando o programa REGSVR32.EXE");
            Anotar(destino);
        }
    }
    // Files past the limit are not copied, just reported by their target path.
    for (const QString& nome : lista.excedentes) Anotar(DirSistema + nome);
}

QString Atualizacao::MensagemFinal() const {
    QStringList linhas{"Atualização concluída.", "Actualización finalizada."};
    if (!naoAtualizados_.isEmpty()) {
        linhas << "" << "Arquivos não atualizados / Archivos no actualizados:";
        for (const QString& c : naoAtualizados_) linhas << Entre(c);
    }
    return linhas.join("\r\n");
}

}  // namespace fendrel
