#pragma once
// The update run: copies the components lying beside Fendrel into the components folder,
// one status line per step. Nothing is loaded, registered or started on Linux.
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <functional>

namespace fendrel {

// The steps of registering one component: load it, find its registration entry, run that
// in a thread of its own and wait for it. The answer says where it stopped.
class Registrador {
public:
    enum Resposta { NaoBiblioteca, SemEntrada, SemThread, Registrado, Expirou };
    virtual ~Registrador() = default;
    virtual Resposta Registrar(const QString& arq, bool registrar) = 0;
};

// Linux has no component registration: nothing is loaded, every file is "not a library".
class RegistradorLinux : public Registrador {
public:
    Resposta Registrar(const QString&, bool) override { return NaoBiblioteca; }
};

// Elapsed time for the pauses: a monotonic count of milliseconds and a sleep.
struct Relogio {
    std::function<qint64()> MonotonicoMs;
    std::function<void(qint64)> Dormir;
};
Relogio RelogioReal();

// What the run needs from outside; the window gives the real ones, tests give recorders.
struct Ambiente {
    std::function<void(const QString&)> MostrarStatus;  // the label's whole text
    std::function<void(const QString&)> Mensagem;       // a message box with an OK button
    std::function<void(float)> EsperarSeg;              // a pause, in seconds
    Registrador* registrador = nullptr;                 // null: RegistradorLinux
};

struct Pastas {
    QString DirOrigem;   // Fendrel's own folder, with a trailing '/'
    QString DirSistema;  // the components folder, with a trailing '/'
};

// Fendrel's own folder is the source; FENDREL_COMPONENTES names the target, else
// COMPONENTES/ beside the program.
Pastas LerPastas(const QString& dirPrograma);

// The plain files of one pattern: the first MaxLista in order, and those past them.
struct ListaArqs {
    QStringList nomes;
    QStringList excedentes;
};
inline constexpr int MaxLista = 1000;

QString BarraFinal(const QString& caminho);
QStringList SepararTexto(const QString& texto, QChar separador);
int LocNomeLista(const QString& nome, const QStringList& lista);
ListaArqs ListarArqsDir(const QString& pasta, const QString& padrao);
bool CopiarArquivo(const QString& origem, const QString& destino);
void EsperarSeg(float segundos, const Relogio& relogio);
bool RegisterComponent(const QString& ARQREG, bool FLGREG, int MSG, int MSGPE, Registrador& registrador,
                       const std::function<void(const QString&)>& mensagem);

// One run from the first status to the final message.
class Atualizacao {
public:
    Atualizacao(Pastas pastas, Ambiente ambiente);
    void Executar();
    // Target paths whose copy or registration failed, or that were left out.
    const QStringList& NaoAtualizados() const { return naoAtualizados_; }
    QString MensagemFinal() const;

private:
    void ShowStatus(const QString& texto);
    void AtualizarArqs(const QString& padrao, bool registrar);
    void Anotar(const QString& caminho);

    QString DirOrigem;
    QString DirSistema;
    QStringList ListaNaoReg;
    Ambiente amb_;
    RegistradorLinux linux_;
    QStringList naoAtualizados_;
};

}  // namespace fendrel
