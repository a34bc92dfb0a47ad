#pragma once
// A run of drawing on a picture box that shares one painter and shows once at its end (a
// refresh of a list row). Other surfaces draw as usual inside a run.
namespace lumeno {

class Surface;

void IniciarLote(Surface* s);
void FimLote(Surface* s);

class LoteDesenho {
public:
    explicit LoteDesenho(Surface* s) : s_(s) { IniciarLote(s_); }
    ~LoteDesenho() { FimLote(s_); }
    LoteDesenho(const LoteDesenho&) = delete;
    LoteDesenho& operator=(const LoteDesenho&) = delete;

private:
    Surface* s_;
};

}  // namespace lumeno
