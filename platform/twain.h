#pragma once
// Stand-ins for the two capture controls. The viewing edition never captures: they are
// created and kept, and answer that nothing was acquired.
#include <QString>
#include <utility>

namespace lumeno {

class CapturaTwain {
public:
    explicit CapturaTwain(QString nome) : nome_(std::move(nome)) {}
    virtual ~CapturaTwain() = default;
    const QString& Nome() const { return nome_; }
    // No source is ever opened: false, and no file is written.
    bool Adquirir(const QString& arquivo);

private:
    QString nome_;
};

// The TwainWizard control.
class Twiz : public CapturaTwain {
public:
    Twiz() : CapturaTwain("TwainWiz") {}
};

// The TwainPRO control.
class TwainPro : public CapturaTwain {
public:
    TwainPro() : CapturaTwain("TwainPro") {}
};

}  // namespace lumeno
