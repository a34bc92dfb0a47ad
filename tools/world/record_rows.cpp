// The value rows of the sample record definitions that name their values only in text: one
// line per row, "NN legend|norm" for a value the measurement writes into NN, or
// "NN legend|norm|formula" for a value the record computes into NN from stored ones. Each
// legend names what the value measures (landmark codes as the tracing names them); the
// norms are the published adult means with their standard deviations, or "a@b" ranges.
#include "tools/world/record_rows.h"

#include <QStringList>

#include <map>
#include <vector>

namespace lumeno::mundo {
namespace {

// The values USP and UNICAMP measure alike.
const char* const kUspUnicamp = R"(01 Ângulo facial|87.8±3.6
02 Convexidade NA.APog|0±5
03 SNA|82±2
04 SNB|80±2
06 SND|76±2
07 SGn.SN|66±3
08 Plano oclusal.SN|14±2
09 GoGn.SN|32±2
10 GoGn.Plano oclusal|
11 Ângulo interincisivos|130±6
12 1.SN|103±6
13 1.NA|22±2
14 1-NA (mm)|4±1
15 1.NB|25±2
16 1-NB (mm)|4±1
17 41i-NPog (mm)|
18 Or-eixo do 1 em FH (mm)|
20 LsPog'.NB|
21 Pn-Pog'Ls (mm)|
22 Pog-NB (mm)|
23 B-E no plano mandibular (mm)|
25 FMIA|65±3
26 IMPA|90±5
27 16m-NA (mm)|
28 46m-NB (mm)|
29 VT.FH|
31 A-VT (mm)|
32 41i-VT (mm)|
34 Ena-Enp (mm)|50±3
35 Go-Co (mm)|
36 Co-Gn (mm)|120±5
37 Go-Me (mm)|71±5
38 N-Me (mm)|)";

// The lateral facial values both facial analyses measure.
const char* const kFacialLateral = R"(01 Coe-Ln na vertical (mm)|
02 Ln-Me' na vertical (mm)|
03 Ln-Cla na vertical (mm)|
04 Cla-Me' na vertical (mm)|
07 Ls-vertical Sn (mm)|3.7±1.2
08 Li-vertical Sn (mm)|1.9±1.4
09 Pog'-vertical Sn (mm)|-2.6±1.9
10 Li-E (mm)|-2±2
11 Pn-Pog'Ls (mm)|
12 Ângulo H (Pog'Ls.Pog'N')|10±3
16 Convexidade facial G'-Sn-Pog'|168±4
17 Ângulo nasolabial|102±8
20 Espessura lábio sup. (mm)|14.8±1.4
21 Espessura lábio inf. (mm)|15.1±1.2
24 Ângulo Z|75±5)";

// The frontal facial values both facial analyses measure.
const char* const kFacialFrontal = R"(01 Lnd-Lne: desvio (mm)|
02 Comissuras: desvio (mm)|
03 Comissuras: desvio (2) (mm)|
04 Cantos dos olhos: desvio (mm)|
05 Cantos dos olhos: desvio (2)|
06 TTd-TTe: desvio (mm)|
07 Ln-Cl na vertical (mm)|
08 Cl-Me' na vertical (mm)|
11 Comissuras.cantos dos olhos|0±2
14 Stm-11 (mm)|
15 Stm-Sti (mm)|
16 Me'Sn.vertical|)";

// Bimler's values, which BimlerII measures too.
const char* const kBimler = R"(01 FPm-A em FH (mm)|
02 C-FPm em FH (mm)|
03 B-A em FH (mm)|
04 FPm-A + C-FPm - B-A (mm)|
05 NA.perpendicular FH|
06 AB.perpendicular FH|
07 Plano palatal.FH|1±3.5
08 GoMe.Plano palatal|
09 Plano palatal.Cli-Cls|
10 Comprimento mandibular (mm)|
11 Ap-CmGe (mm)|
13 SN.FH|7±3
14 C-Go.perpendicular FH|
15 1.FH|
16 Ângulo interincisivos|130±6
17 1 inferior.FH|)";

// Jarabak's polygon, which IBEO opens with too.
const char* const kPoligonoJarabak = R"(01 Ângulo sela|123±5
02 Ângulo articular|143±6
03 Ângulo goníaco|130±7
04 S-N (mm)|71±3
05 S-Ar (mm)|32±3
06 Ângulo goníaco superior|53.5±1.5
07 Ângulo goníaco inferior|72.5±2.5
08 Ar-Go (mm)|44±5
09 Go-Me (mm)|71±5)";

// Each code's rows, in pieces read in order.
const std::map<QString, std::vector<const char*>>& Textos() {
    // Built on the first call and kept until the program ends. The vectors hold pointers to string
    // literals, so a shared block is stored once and an edit to it reaches each code that lists
    // it. Shared blocks leave number gaps for the code's own piece: kUspUnicamp has no 05, 19, 24,
    // 30 or 33, USP fills all five, and UNICAMP fills only 19, 30 and 33 and puts ANB at 45. A
    // number added to a shared block must therefore be free in each code using it. If a code is
    // entered twice, the map keeps the first entry and silently drops the second.
    static const std::map<QString, std::vector<const char*>> t = {
        {"3MOLARES", {R"(01 6-PTV (mm)|18±3
11 Xi-47d (mm)|)"}},
        {"AEREA", {R"(01 Enp-Ad1 (mm)|
02 Enp-Ad2 (mm)|
03 AdS-Pt em FH (mm)|
04 Faringe superior (mm)|17±4
05 Faringe inferior (mm)|11±3
06 Obstrução nasofaríngea (%)|)"}},
        {"ALEX", {R"(01 AGo-Me.SN|32±5
03 AGo-Me.Plano oclusal|
04 SNA|82±2
05 SNB|80±2
07 1.SN|103±6
08 FMIA|65±3
09 IMPA|90±5
10 Convexidade NA.APog|0±5
11 Ângulo interincisivos|130±6
12 41-APog (mm)|
13 Pog-NB / 41i-NB|
14 SGn'.SN|
15 Li-Pog'Ls (mm)|
16 ANB|2±2|V04 V05 -)"}},
        {"ARNETT", {R"(01 1.Plano oclusal sup.|58±2.5
02 1.Plano oclusal inf.|64±3
03 Sobremordida (mm)|3.2±0.7
04 Exposição do incisivo (mm)|4.7±1.6
05 Espessura lábio sup. (mm)|14.8±1.4
06 Espessura lábio inf. (mm)|15.1±1.2
07 Ângulo nasolabial|103.5±6.8
08 A'-TVL (mm)|-0.3±1
09 11-TVL (mm)|-9.2±2.2
10 Ls-TVL (mm)|3.7±1.2
11 Li-TVL (mm)|1.9±1.4
12 B'-TVL (mm)|-5.3±1.5
13 Pog'-TVL (mm)|-2.6±1.9)"}},
        {"BIMLER", {kBimler}},
        {"BIMLERII", {kBimler, R"(18 N-S (mm)|71±3
19 Gn-Co (mm)|120±5
20 Co-Go (mm)|
21 N-FH (mm)|
22 Me-FH (mm)|
23 S-FH (mm)|
24 MeGo.Cls-Cli|
25 Plano palatal.Cls-Cli|
26 MeGo.Plano palatal|25±5
27 MeGo.C-Go|
28 CmGe.Ap-14c|
29 PAR-44a.CmGe|)"}},
        {"BR", {R"(01 11v-A na vertical (mm)|
02 1.SN|103±6
03 1.FH|111±6
04 1.APog|28±4
05 OrP-1 (mm)|
06 1.PtGn|
07 1.NA|22±2
08 1 inferior.APog|22±4
09 IMPA|90±5
10 1-APog (mm)|1±2
11 Extrusão do 1 inferior (mm)|1.25±2
12 1.NB|25±2
13 41i-VT (mm)|
14 Ângulo interincisivos|130±6
15 16c-PtGn' (mm)|
16 6-PTV (mm)|18±3
17 Eixo do 6 sup.Plano palatal|
18 Kr-eixo do 6 superior (mm)|
19 46m-41i (mm)|
20 Eixo do 6 inf.Plano oclusal|
21 XiPm.eixo do 6 inferior|
22 Relação molar (mm)|-3±3
23 Xi-Plano oclusal (mm)|0±3
24 Plano oclusal.FH|9.3±3.8
25 XiPm.Plano oclusal|22±4
26 A-B no plano oclusal (mm)|
27 A-B na bissetriz (mm)|
28 Plano palatal.FH|1±3.5
29 NA.PogA|
30 BaN.NA|
31 Profundidade maxilar|90±3
32 Convexidade (mm)|2±2
33 Eixo facial|90±3.5
34 Profundidade facial|87±3
35 SNB|80±2
36 XiPm.Ba-N|
37 Pn-Pog'Ls (mm)|
38 Ls-Pog'.N'-Pog'|
39 Ls-E (mm)|-4±2
40 Li-E (mm)|-2±2
41 Convexidade facial G'-Sn-Pog'|168±4
42 Ls-vertical Sn (mm)|
43 Li-vertical Sn (mm)|)"}},
        {"CABRERA", {R"(01 GoGn.SN (2)|32±5
02 SNA|82±2
04 AO-BO masc. (mm)|-1±2
05 AO-BO fem. (mm)|0±2
06 SNB|80±2
11 SGn.SN|66±3
12 GoGn.SN|32±5
13 Plano oclusal.SN|14±2
14 GoGn.Plano oclusal|
15 GoGn.Plano palatal|25±5)"}},
        {"CEEO", {R"(01 GoGn.FH|25±3
02 Eixo facial|90±3.5
03 XiPm.Ba-N|
04 Convexidade NA.APog|0±5
05 Altura facial inferior|47±4
06 A-N perpendicular (mm)|1±2
07 Pog-N perpendicular (mm)|-2±4.5
08 A-B na bissetriz (mm)|
10 B-E no plano mandibular (mm)|
12 Co-A (mm)|91±4
13 Co-Gn (mm)|120±5
14 P'-Me (mm)|
15 41i-P'E (mm)|
16 11v-A em FH (mm)|5±2
17 Or-eixo do 1 em FH (mm)|
18 6-PTV (mm)|18±3
19 47d-Xi (mm)|
20 GoMe.Plano oclusal|
21 Pn-Pog'Ls (mm)|
22 Ângulo nasolabial|102±8
23 Li-Pog'Ls (mm)|
26 SNA|82±2
27 SNB|80±2
29 ANB|2±2|V26 V27 -)"}},
        {"CENO", {R"(01 SNA|82±2
02 SNB|80±2
04 A-N perpendicular (mm)|1±2
05 Pog-N perpendicular (mm)|-2±4.5
06 Co-A (mm)|91±4
07 Co-Gn (mm)|120±5
08 AFAI (mm)|66±4
09 Convexidade NA.APog|0±5
10 AO-BO masc. (mm)|-1±2
11 AO-BO fem. (mm)|0±2
12 Ângulo nasolabial|102±8
13 Stm-11 na linha LsPog' (mm)|
14 Ângulo sela|123±5
15 Ângulo articular|143±6
16 Ângulo goníaco|130±7
17 Ângulo goníaco superior|53.5±1.5
18 Ângulo goníaco inferior|72.5±2.5
19 S-Go (mm)|
20 N-Me (mm)|
21 Eixo facial (Gn')|
22 Extrusão do 1 inferior (mm)|1.25±2
23 Ângulo interincisivos|130±6
24 1.SN|103±6
25 Or-eixo do 1 em FH (mm)|
26 1.NA|22±2
27 1-NA (mm)|4±1
28 1.NB|25±2
29 1-NB (mm)|4±1
30 11v-A em FH (mm)|5±2
31 1-APog (mm)|1±2
32 6-PTV (mm)|18±3
33 Xi-47d (mm)|
34 Stm-11 em NA (mm)|
35 41i-P'E (mm)|
36 Discrepância do IMPA|
37 Faringe superior (mm)|17±4
38 Faringe inferior (mm)|11±3
39 ANB|2±2|V01 V02 -)"}},
        {"DELMANTO", {R"(01 Pn-Pog'Ls (mm)|
02 Ena-Stm (mm)|
03 Ângulo nasolabial|102±8
04 Convexidade (mm)|2±2
05 Profundidade facial|87±3
06 Eixo facial|90±3.5
07 Pog-NB (mm)|
08 N-Opn.perpendicular FH|
09 MeGo.Plano palatal|25±5
10 B-A em FH (mm)|
11 Me-FH (mm)|
12 C-A em FH (mm)|
14 Comprimento mandibular (mm)|
15 Plano palatal.Cls-Cli|
16 MeGo.Plano palatal (2)|25±5
17 Bo-N (mm)|
18 Ena-Enp (mm)|50±3
19 Ar-Gn (mm)|
20 Altura facial inferior|47±4
21 Plano palatal.FH|1±3.5
22 C-Go.perpendicular FH|
23 Trespasse horizontal (mm)|2.5±2.5
24 Trespasse vertical (mm)|2.5±2
25 Extrusão do 1 inferior (mm)|1.25±2
26 Ângulo interincisivos|130±6
27 IMPA (MeGo)|90±5
28 1.FH|111±6
29 41i-Ena-B (mm)|
30 6-PTV (mm)|18±3
31 XiPm.Plano oclusal|22±4
32 Plano palatal.Cli-Cls|
71 Eixo facial (2)|90±3.5
72 Profundidade facial (2)|87±3
73 XiPm.Ba-N|
74 Plano mandibular|26±4.5
75 Altura facial inferior (2)|47±4
76 Arco mandibular|26±4)"}},
        {"FACIAL-L", {kFacialLateral, R"(05 Terço médio Gl'-Sn (mm)|
06 Terço inferior Sn-Me' (mm)|
13 Pn-vertical Sn (mm)|
14 Gl'-vertical Sn (mm)|
15 Lábios-linha S (mm)|0±2
18 H-Me' (mm)|
19 Pog'Sn.Me'H|
22 Pog'-NB (mm)|
23 Stm-Ena (mm)|
25 Coe-Afn na vertical (mm)|
26 Afn-Me na vertical (mm)|)"}},
        {"FAC-LS", {kFacialLateral}},
        {"FOB-USP", {R"(01 Convexidade NA.APog|0±5
02 SNA|82±2
03 SNB|80±2
05 SGn.SN|66±3
06 GoGn.SN|32±2
07 1-NA (mm)|4±1
08 1.NA|22±2
09 1-NB (mm)|4±1
10 1.NB|25±2
22 Co-A (mm)|91±4
23 Co-Gn (mm)|120±5
25 AFAI (mm)|66±4
04 ANB|2±2|V02 V03 -
24 Diferença maxilomandibular|29±3|V23 V22 -)"}},
        {"FONSECA", {R"(01 S-Go (mm)|
02 N-Me (mm)|
04 Ângulo articular|143±6
05 Ângulo goníaco|130±7
07 Ângulo sela|123±5
08 Ângulo da base do crânio|130±5
09 Go-Me (mm)|71±5
10 S-N (mm)|71±3
11 SNA|82±2
12 FA (ângulo F-S.F-A)|
13 Plano palatal.SN|8±3
14 Me-Ena (mm)|66±4
16 ANB (NA.NB)|2±2
17 AFB (F-A.F-B)|
18 1-NB (mm)|4±1
19 1.NB|25±2
20 IMPA (MeGo)|90±5
21 Ângulo interincisivos|130±6
22 Trespasse horizontal (mm)|2.5±2.5
23 Stm-Sn (mm)|
24 11v-Ls em FH (mm)|
25 A-A' em FH (mm)|
27 Li-E (mm)|-2±2
28 Id-Li em FH (mm)|
29 41v-Li em FH (mm)|
31 Pog-Pog' em FH (mm)|
35 Ângulo goníaco superior|53.5±1.5
36 S-Ar (mm)|32±3
37 Ar-Go (mm)|44±5
39 Ângulo goníaco inferior|72.5±2.5
40 Proporção S-Go/N-Me (%)|63.5±1.5|V01 V02 / 100 *)"}},
        {"HOMENETO", {R"(01 S-N (mm)|71±3
02 S-Ar (mm)|32±3
03 Ar-Go (mm)|44±5
04 Go-Me (mm)|71±5
05 Ângulo articular|143±6
51 Ângulo goníaco superior|53.5±1.5
06 SNA|82±2
07 SNB|80±2
08 ANB (NB.NA)|2±2
09 N-A em FH (mm)|
10 N-Pog em FH (mm)|
11 Co-A (mm)|91±4
12 Co-Gn (mm)|120±5
13 Profundidade maxilar|90±3
14 Profundidade facial|87±3
15 GoGn.FH|25±3
16 AFAI (mm)|66±4
17 Eixo facial|90±3.5
19 Plano oclusal.SN|14±2
20 GoGn.Plano oclusal|
52 1-APog (mm)|1±2
21 1.NA|22±2
22 1-NA (mm)|4±1
23 1.NB|25±2
24 1-NB (mm)|4±1
25 Ângulo interincisivos|130±6
26 IMPA|90±5
53 Or-eixo do 1 em FH (mm)|
54 1.Plano palatal|110±5
28 Trespasse vertical (mm)|2.5±2
30 Extrusão do 1 inferior (mm)|1.25±2
55 6-PTV (mm)|18±3
33 Faringe inferior (mm)|11±3
34 N-B em FH (mm)|
35 Ângulo nasolabial|102±8
37 Li-E (mm)|-2±2
56 GoGn.SN|32±2
57 Plano palatal.SN|8±3)"}},
        {"IBEO", {kPoligonoJarabak, R"(10 S-Go (mm)|
11 N-Me (mm)|
12 Co-A (mm)|91±4
13 Co-Gn (mm)|120±5
15 Profundidade facial|87±3
16 Profundidade maxilar|90±3
17 GoMe.Plano oclusal|
18 Ângulo interincisivos|130±6
19 IMPA|90±5
20 1.SN|103±6
21 Or-eixo do 1 em FH (mm)|
22 11-NPog (mm)|
23 41i-NPog (mm)|
24 1-APog (mm)|1±2
25 AO-BO masc. (mm)|-1±2
26 AO-BO fem. (mm)|0±2
27 6-PTV (mm)|18±3
28 Xi-47d (mm)|
29 Faringe superior (mm)|17±4
30 Faringe inferior (mm)|11±3
31 Pn-Pog'Ls (mm)|
32 Proporção S-Go/N-Me (%)|63.5±1.5|V10 V11 / 100 *
33 Soma dos ângulos|396±6|V01 V02 + V03 +)"}},
        {"JARABAK", {kPoligonoJarabak, R"(11 SNA|82±2
12 SNB|80±2
14 GoGn.SN|32±6
15 N-Go (mm)|
16 S-Gn (mm)|
17 SGn.SN|66±3
18 S-Go (mm)|
19 N-Me (mm)|
21 SN.Pog|80±3
22 Convexidade NA.APog|0±5
23 GoGn.Plano oclusal|
24 Ângulo interincisivos|130±6
25 IMPA|90±3
26 41-GoGn (mm)|
27 1.SN|102±2
28 11-NPog (mm)|5±2
29 41i-NPog (mm)|0±2
30 Ls-E (mm)|-4±2
31 Li-E (mm)|-2±2
10 Soma dos ângulos|396±6|V01 V02 + V03 +
13 ANB|2±2|V11 V12 -
20 Proporção S-Go/N-Me (%)|63.5±1.5|V18 V19 / 100 *)"}},
        {"PDRFAC", {R"(01 Comissuras.cantos dos olhos|0±2
02 TTd-TTe (mm)|
03 Gl'-Me' (mm)|
04 Lnd-Cld na vertical (mm)|
05 Cld-Me' na vertical (mm)|
06 COEd-Lnd na vertical (mm)|
07 Lnd-Me' na vertical (mm)|
08 TTd-TTe (2) (mm)|
09 Go'd-Go'e (mm)|
11 Cla-Coe na vertical (mm)|
12 Tr'-Pn na horizontal (mm)|
13 Me'-Ln na vertical (mm)|
14 Tr'-Pn na horizontal (2) (mm)|
15 Tr'Pog'.Tr'N'|
16 Tr'Pog'.Tr'Cla|
17 Tr'Cla.Tr'N'|)"}},
        {"PETROVIC", {R"(01 SNA|82±2
02 SNB|80±2
04 SN.Pog|80±3
05 Ângulo da base do crânio|130±5
06 GoGn.SN|32±2
07 Plano palatal.SN|8±3
08 GoGn.Plano palatal|25±5
09 Ângulo goníaco (GoGn.GoAr)|130±7
03 ANB|2±2|V01 V02 -)"}},
        {"PROFIS", {R"(01 Plano palatal.Ba-Sp|
02 GoGn.Plano palatal|25±5
03 Comprimento mandibular (mm)|
04 Convexidade NA.APog|0±5
05 SGn.SN|66±3
06 Plano oclusal.SN|14±2
07 GoGn.SN|32±2
08 SNA|82±2
09 SNB|80±2
10 SND|76±2
11 AO-BO masc. (mm)|-1±2
12 AO-BO fem. (mm)|0±2
13 Co-A (mm)|91±4
14 Co-Gn (mm)|120±5
15 AFAI (mm)|66±4
16 1.NA|22±2
17 1-NA (mm)|4±1
18 1.SN|103±6
19 1.NB|25±2
20 1-NB (mm)|4±1
21 IMPA|90±5
22 Pog-NB (mm)|
23 Ângulo interincisivos|130±6
24 11v-APog (mm)|
25 Pn-Pog'Ls (mm)|
26 Ângulo nasolabial|102±8
27 Pog'Ls.NB|
28 ANB|2±2|V08 V09 -)"}},
        {"RICK-L15", {R"(01 Eixo facial|90±3.5
02 Profundidade facial|87±3
03 XiPm.Ba-N|
04 Plano mandibular|26±4.5
05 Altura facial inferior|47±4
06 Plano palatal.FH|1±3.5
07 Convexidade (mm)|2±2
08 Base do crânio Cc-N (mm)|62±2.5
09 Bpc-PTV (mm)|
10 1-APog (mm)|1±2
11 Extrusão do 1 inferior (mm)|1.25±2
12 6-PTV (mm)|18±3
13 Relação molar (mm)|
14 Ângulo interincisivos|130±6
15 Li-E (mm)|-2±2
16 Profundidade maxilar|90±3
17 Plano palatal.FH (2)|1±3.5
18 Altura maxilar (Cf)|53±3
19 BaN.NA|)"}},
        {"RICK-L33", {R"(01 Relação molar (mm)|-3±3
02 Relação de caninos (mm)|-2±3
03 Trespasse horizontal (mm)|2.5±2.5
04 Trespasse vertical (mm)|2.5±2
05 Extrusão do 1 inferior (mm)|1.25±2
06 Ângulo interincisivos|130±6
07 Convexidade (mm)|2±2
08 Altura facial inferior|47±4
09 6-PTV (mm)|18±3
10 1-APog (mm)|1±2
11 11-APog (mm)|3.5±2.3
12 1 inferior.APog|22±4
13 1.APog|28±4
14 Xi-Plano oclusal (mm)|0±3
15 XiPm.Plano oclusal|22±4
16 Li-E (mm)|-2±2
17 Ena-Stm (mm)|
18 Stm-Plano oclusal (mm)|-3.5±2
19 Profundidade facial|87±3
20 Eixo facial|90±3.5
21 Cone facial|68±3.5
22 Profundidade maxilar|90±3
23 Altura maxilar (Cf)|53±3
24 Plano palatal.FH|1±3.5
25 Plano mandibular|26±4.5
26 Deflexão craniana|27±3
27 Base do crânio Cc-N (mm)|62±2.5
28 Alt. facial post. GoC-Cf (mm)|55±3.3
29 XiPm.Ba-N|
30 Posição do ramo|76±3
31 Bpc-PTV (mm)|
32 Arco mandibular|26±4
33 Corpo mandibular Xi-Pm (mm)|65±2.7)"}},
        {"ROCABADO", {R"(01 Ângulo craniovertebral|101±5
02 C1-BOcEnp (mm)|
03 C1i-C2 (mm)|
04 Hi-C3RGn (mm)|
05 Vsp-Pt em FH (mm)|
07 Hi-Hs.RGn-C3|
09 Triângulo hioideo (mm)|
10 C3-RGn (mm)|
11 C3-Hi (mm)|
12 Hi-RGn (mm)|)"}},
        {"SAOS", {R"(01 S-N (mm)|71±3
02 Ena-Enp (mm)|50±3
03 GoC-Me (mm)|
04 C1-Enp (mm)|
05 Vsp-PP1 (mm)|
06 PP2-PP2' (mm)|
07 Palato mole Enp-P (mm)|35±3
08 FMP-FMA (mm)|
09 Faringe inferior (mm)|11±3
10 Hi-C3 (mm)|
11 Hi-GoCMe (mm)|15±3
12 PL-Via (mm)|
13 DL-PLVia (mm)|
14 C3'-H' (mm)|)"}},
        {"SASSOUNI", {R"(09 O-Te menos O-16m (mm)|
12 Ena-So (mm)|
13 Ena-Me (mm)|66±4
14 Enp-Si (mm)|
15 Enp-Go (mm)|
17 O-Pn menos O-N (mm)|
18 O-A menos O-N (mm)|
19 O-11v menos O-N (mm)|
20 O-41v menos O-N (mm)|
21 O-B menos O-N (mm)|
22 O-Pog menos O-N (mm)|)"}},
        {"SCHWARZ", {R"(01 Plano palatal.perpendicular SN|
02 Ângulo facial SN.NA|
03 Au-Or.perpendicular SN|
04 AB.Plano palatal|
05 APog.Plano palatal|
06 Ângulo interincisivos|130±6
07 Eixo do canino.Plano palatal|
08 Eixo do 14.Plano palatal|
09 Plano mandibular.1 inferior|
10 Eixo do 1.Plano palatal|70±5
11 Plano mandibular.palatal|25±5
12 Plano oclusal.palatal|
13 Plano oclusal.perpendicular SN|
14 Plano mandib.perpendicular SN|
15 Ângulo goníaco (ChM)|
16 APog.Plano palatal (2)|
17 AB.Plano palatal (2)|
18 N'-Sn em SN (mm)|
19 SnPog'.SN|
20 Lábios-linha SnPog' (mm)|
21 S-N (mm)|71±3
22 Sn-Stm através de SN (mm)|
23 Stm-B através de SN (mm)|
24 B-GnT através de SN (mm)|
26 Go-Pog em GoMe (mm)|
27 Altura do ramo (mm)|)"}},
        {"TPI", {R"(01 A-B em Pi-Tu (mm)|)"}},
        {"TREVISI", {R"(01 SNA|82±2
02 SNB|80±2
04 Plano oclusal.SN|14±2
05 GoGn.SN|32±2
06 SGn.SN|66±3
07 Plano palatal.SN|8±3
08 1.NA|22±2
09 1-NA (mm)|4±1
10 1.NB|25±2
11 1-NB (mm)|4±1
12 Pog-NB (mm)|
14 A-N perpendicular (mm)|1±2
15 Pog-N perpendicular (mm)|-2±4.5
16 GoGn.FH|25±3
17 GoGn.Plano palatal|25±5
18 Plano palatal.FH|1±3.5
19 1.Plano palatal|110±5
20 11-APog (mm)|3.5±2.3
21 IMPA|90±5
22 1-APog (mm)|1±2
24 AO-BO masc. (mm)|-1±2
25 AO-BO fem. (mm)|0±2
27 Pn-Pog'Ls (mm)|
28 Ângulo nasolabial|102±8
29 Pn-NA (mm)|
30 Co-A (mm)|91±4
31 Co-Gn (mm)|120±5
32 AFAI (mm)|66±4
13 ANB|2±2|V01 V02 -)"}},
        {"TSUJI", {R"(01 A-B na bissetriz (mm)|)"}},
        {"UFPR", {R"(01 Eixo facial|90±3.5
02 Profundidade facial|87±3
03 XiPm.Ba-N|
04 Altura facial inferior|47±4
05 Arco mandibular|26±4
06 Pog-N perpendicular (mm)|-2±4.5
07 Convexidade (mm)|2±2
08 A-N perpendicular (mm)|1±2
09 1-APog (mm)|1±2
10 1 inferior.APog|22±4
11 6-PTV (mm)|18±3
12 Ângulo interincisivos|130±6
13 Li-E (mm)|-2±2
14 Ângulo nasolabial|102±8
15 Co-A (mm)|91±4
16 Co-Gn (mm)|120±5
17 AFAI (mm)|66±4
18 Diferença maxilomandibular|29±3|V16 V15 -)"}},
        {"UFPR-DDF", {R"(01 SNA|82±2
02 SN.FH|7±3
03 A-N perpendicular (mm)|1±2
04 SNB|80±2
05 Profundidade facial|87±3
06 SN.NOr|
07 AGoMe.SN|32±5
08 Plano oclusal.FH|9.3±3.8
09 Plano palatal.FH|1±3.5
10 Ena-SN (mm)|
11 Ena-11 através de SN (mm)|
12 PpD-Plano palatal (mm)|
13 1.NA|22±2
14 1-NA (mm)|4±1
15 1.NB|25±2
16 1-NB (mm)|4±1
17 Ângulo interincisivos|130±6
18 Ângulo de convexidade facial|
19 Me'-H (mm)|
20 Pog'Li.Me'H|
21 Li-E (mm)|-2±2
22 Stm-Plano oclusal (mm)|-3.5±2
23 Ângulo nasolabial|102±8
24 Sn-Stm através de EnpEna (mm)|
30 Ena-Me através de SN (mm)|)"}},
        {"UNESP", {R"(01 SNA|82±2
02 N-A em FH (mm)|
03 SNB|80±2
04 Pog-N perpendicular (mm)|-2±4.5
05 Profundidade facial|87±3
06 ANB|2±2
07 AO-BO (mm)|-1±2
08 Co-A (mm)|91±4
09 Co-Gn (mm)|120±5
10 AFAI (mm)|66±4
11 GoMe'.SN|
12 GoGn.FH|25±3
13 Plano palatal.FH|1±3.5
14 Eixo facial|90±3.5
15 Plano oclusal.SN|14±2
16 1.NA|22±2
17 1-NA (mm)|4±1
18 1.NB|25±2
19 1-NB (mm)|4±1
20 Pog-NB / 1-NB|
21 Ângulo interincisivos|130±6
22 Exposição do incisivo (mm)|2±2
23 IMPA|90±5
24 1.Plano palatal|110±5
25 Ângulo nasolabial|102±8
26 Pn-Pog'Prn (mm)|
27 Ângulo Z|75±5
28 Ls-Pog'Prn (mm)|-4±2
29 Li-Pog'Prn (mm)|-2±2
30 Discrepância do IMPA|
32 1-APog (mm)|1±2
33 Discrepância cefalom. (mm)|
34 Faringe superior (mm)|17±4
35 Faringe inferior (mm)|11±3
51 ANB (NB.NA)|2±2
52 1-NB (2) (mm)|4±1
53 Pog-NB (mm)|)"}},
        {"UNICAMP", {kUspUnicamp, R"(19 41i-EP' (mm)|
30 VT.Me'Go|
33 Pog'Prn.VT|
39 S-E (mm)|22±3
40 S-L (mm)|51±3
41 AO-BO masc. (mm)|-1±2
42 AO-BO fem. (mm)|0±2
43 1-APog (mm)|1±2
44 Ângulo nasolabial|102±8
45 ANB|2±2|V03 V04 -)"}},
        {"USP", {kUspUnicamp, R"(19 41i-P'E (mm)|
30 VT.MeGo|
33 Pog'Ls.VT|
05 ANB|2±2|V03 V04 -
24 FMA|25±3|180 V25 - V26 -)"}},
        {"USP-UNI", {R"(01 GoGn.SN|32±2
02 Plano oclusal.SN|14±2
03 FMA (GoGn.FH)|25±3
04 SGn.SN|66±3
05 SNA|82±2
06 SNB|80±2
07 ANB (NB.NA)|2±2
08 SND|76±2
09 1.NA|22±2
10 1-NA (mm)|4±1
11 1.NB|25±2
12 1-NB (mm)|4±1
13 Ângulo interincisivos|130±6
14 IMPA|90±5
15 N'Pn.FH|
16 Pn-Pog'Ls (mm)|
17 Convexidade NA.APog|0±5
18 Pog-NB (mm)|)"}},
        {"VALIERI", {R"(01 SNA|82±2
02 SNB|80±2
03 ANB (NB.NA)|2±2
04 N-A em FH (mm)|
05 N-Pog em FH (mm)|
06 AO-BO (mm)|-1±2
07 Convexidade (mm)|2±2
08 Plano oclusal.SN|14±2
09 GoGn.SN|32±2
10 SGn.SN|66±3
11 Plano palatal.SN|8±3
12 GoGn.FH|25±3
13 GoGn.Plano palatal|25±5
14 Plano palatal.FH|1±3.5
15 Ângulo sela|123±5
16 Ângulo articular|143±6
17 Ângulo goníaco|130±7
18 Ângulo goníaco superior|53.5±1.5
19 Ângulo goníaco inferior|72.5±2.5
20 S-N (mm)|71±3
21 Go-Me (mm)|71±5
22 S-Ar (mm)|32±3
23 Ar-Go (mm)|44±5
24 S-Go (mm)|
25 N-Me (mm)|
26 1.NA|22±2
27 1-NA (mm)|4±1
28 1.NB|25±2
29 1-NB (mm)|4±1
30 Ângulo interincisivos|130±6
31 Pog-NB (mm)|
32 1-APog (mm)|1±2
33 11-APog (mm)|3.5±2.3
34 1.Plano palatal|110±5
35 IMPA|90±5
36 6-PTV (mm)|18±3
37 Pn-Pog'Ls (mm)|
38 Ângulo nasolabial|102±8
39 Pn-NA (mm)|
40 Ângulo nasofrontal|130±7
41 Ângulo nasofacial|33±3
42 Ângulo nasomentual|126±4
43 Gl'-Sn através de FH (mm)|
44 Sn-Me' através de FH (mm)|
45 Sn-Stm através de FH (mm)|
46 Stm-Me' através de FH (mm)|)"}},
        {"WYLIE", {R"(01 Fg-S em FH (mm)|18±2
02 S-FPm em FH (mm)|18±2
03 FPm-Ena em FH (mm)|52±3
04 FPm-PpD em FH (mm)|15±2
05 Co-Pog em GoMe (mm)|103±5)"}},
        {"FACIAL-F", {kFacialFrontal, R"(09 Gl'-Me' (mm)|
10 TTd-TTe (mm)|
12 Sn-Ls (mm)|
13 Li-Me' (mm)|
17 TTd-Gl' na horizontal (mm)|
18 Gl'-TTe na horizontal (mm)|
19 Terço médio Gl'-Sn (mm)|
20 Terço inferior Sn-Me' (mm)|)"}},
        {"FAC-FS", {kFacialFrontal}},
        {"RICK-F07", {R"(01 Larg. intermolar inf. (mm)|55±2
02 Rel. maxilomandib. esq. (mm)|10±1.5
03 Rel. maxilomandib. dir. (mm)|10±1.5
04 Linha média inferior (mm)|0±1.5
05 Largura nasal (mm)|25±2
06 Largura maxilar (mm)|62±3
07 Largura mandibular (mm)|76±3)"}},
        {"RICK-F18", {R"(01 V6es-V6ei no pl. oclusal (mm)|
02 V6di-V6ds no pl. oclusal (mm)|
03 Larg. intermolar inf. (mm)|55±2
04 Larg. intercaninos inf. (mm)|23±2
05 Linhas médias B1-A1 (mm)|0±1.5
06 Rel. maxilomandib. esq. (mm)|10±1.5
07 Rel. maxilomandib. dir. (mm)|10±1.5
08 Plano oclusal.Me-Ena|
09 V6ei-TeAge (mm)|
10 V6di-TdAgd (mm)|
11 Linha média inferior (mm)|0±1.5
12 Simetria Zsd-Zse (mm)|0±2
13 Simetria dos ângulos Ag-Zi|
14 Largura nasal (mm)|25±2
15 Ena-Zse-Zsd (mm)|
16 Largura maxilar (mm)|62±3
17 Largura mandibular (mm)|76±3
18 Largura facial (mm)|116±3)"}},
        {"RICK-F15", {R"(01 Largura nasal (mm)|25±2
02 Largura maxilar (mm)|62±3
03 Largura mandibular (mm)|76±3
04 Rel. maxilomandib. dir. (mm)|10±1.5
05 Rel. maxilomandib. esq. (mm)|10±1.5
06 Pm-Cg na horizontal (mm)|0±2
07 Ena-Cg na horizontal (mm)|0±2
08 Larg. intermolar inf. (mm)|55±2
09 Largura entre 34v e 44v (mm)|
10 Larg. intercaninos inf. (mm)|23±2
11 V6di-AgdTd (mm)|
12 V6ei-TeAge (mm)|
13 V6di-V6ds na horizontal (mm)|
14 V6es-V6ei na horizontal (mm)|
15 Linha média inferior-Cg (mm)|0±1.5)"}},
        {"SORRISO", {R"(01 Centrais 11d-21d (mm)|17±1
02 Laterais 12d-22d (mm)|
03 Laterais 12d-22d (2) (mm)|
04 Pré-molares 14v-24v (mm)|
05 Lábio superior Ls-Stm (mm)|
06 Lábio inferior Li-Sti (mm)|
07 Interlabial Stm-Sti (mm)|)"}},
        {"BOLTON", {R"(51 Doze dentes superiores (mm)|
52 Doze dentes inferiores (mm)|
61 Seis anteriores sup. (mm)|
62 Seis anteriores inf. (mm)|
70 Proporção anterior (%)|77.2±1.65|V62 V61 / 100 *
71 Proporção total (%)|91.3±1.91|V52 V51 / 100 *)"}},
        {"KORKHAUS", {R"(01 Soma dos incisivos sup. (mm)|
02 Largura entre pré-molares (mm)|
03 Largura entre molares (mm)|
04 Altura do arco anterior (mm)|
05 Larg. ideal pré-molares||V01 100 * 80 /
06 Larg. ideal molares||V01 100 * 64 /)"}},
        {"MOYERS", {R"(01 Incisivos inferiores (mm)|
09 Incisivos superiores (mm)|
03 Perímetro arco sup. (mm)|
12 83-73 menos incisivos (mm)|
13 Perímetro arco inf. (mm)|)"}},
        {"NANCE", {R"(03 Espaço presente direito (mm)|
04 Espaço requerido direito (mm)|
05 Espaço presente esquerdo (mm)|
06 Espaço requerido esquerdo (mm)|
07 Discrepância direita (mm)|0±2|V03 V04 -
08 Discrepância esquerda (mm)|0±2|V05 V06 -)"}},
        {"RICK-MOD", {R"(01 Larg. caninos sup. (mm)|
02 M1sd-M6sd na linha média (mm)|
03 M1se-M6se na linha média (mm)|
04 Largura V16-V26 (mm)|
05 Largura V14-V24 (mm)|
11 Rotação do 16|
12 Rotação do 26|
06 Larg. caninos inf. (mm)|
07 M1ie-M6ie na linha média (mm)|
08 M1id-M6id na linha média (mm)|
09 Largura V36-V46 (mm)|
10 Largura V34-V44 (mm)|)"}},
        {"CARPAL", {R"(01 Epífise radial EDR1-EDR2 (mm)|
02 Capitato Cap3-Cap4 (mm)|
03 Capitato Cap1-Cap2 (mm)|
04 Hamato Ham3-Ham4 (mm)|
05 Hamato Ham1-Ham2 (mm)|
06 Metacarpo MetA-MetB (mm)|
07 Metacarpo MetC-MetD (mm)|
08 Metacarpo MetE-MetF (mm)|
09 Falange FalA-FalB (mm)|
10 Falange FalC-FalD (mm)|)"}},
    };
    // The reference stays valid for the whole run because the map is static, so an iterator taken
    // from one call can be used beside the end() of another, as LinhasTextoCef does. The map is
    // const and nothing changes it after it is built, so concurrent readers need no lock; C++ also
    // guards the first construction when two threads arrive together.
    return t;
}

}  // namespace

// Turns one code's text into rows in three steps: join its pieces into one text, cut that into
// lines, then cut each line at fixed positions and at the bars. The text is parsed again on each
// call and nothing is cached, so a caller that needs the rows repeatedly does better to keep the
// result. No step reports a malformed row. A typing slip in the table shows up only as a wrong
// number, a clipped legend or a field in the wrong place, so a changed row should be checked in
// the output.
std::vector<LinhaTexto> LinhasTextoCef(const QString& cod) {
    // Rows are gathered by value, so the caller owns them and can reorder or change them without
    // touching the table.
    std::vector<LinhaTexto> v;
    // The match is exact, including case, hyphens and spaces: "USP" finds its rows, while "usp" or
    // "USP " finds none. Codes that look alike are separate entries, such as USP and USP-UNI, or
    // FACIAL-L and FAC-LS, and there is no fallback from one to the other. find is also needed
    // because the map is const, and operator[] would want to insert a missing key.
    const auto it = Textos().find(cod);
    // An unknown code gives an empty vector and no error. Each code in the table has at least one
    // row (TPI and TSUJI have exactly one), so an empty result can only mean that the code is not
    // listed. Adding a code with no rows would end that distinction.
    if (it == Textos().end()) return v;
    // The pieces are joined before any splitting, so the loop below does not need to know where a
    // shared block ends and the code's own rows begin. FACIAL-L, for example, becomes one text of
    // 26 lines: 15 from kFacialLateral and 11 of its own, which together cover numbers 1 to 26
    // without a gap.
    QString texto;
    // The literals end without a line break, so one is added after each piece. Without it the last
    // row of one piece would fuse with the first row of the next: in BIMLERII, "17 1 inferior.FH|"
    // and "18 N-S (mm)|71±3" would become a single row 17 with "18 N-S (mm)" as its norm and
    // "71±3" as its formula, and row 18 would vanish. Decoding as UTF-8 here turns "Â" and "±"
    // into single characters, so later cuts cannot split them.
    for (const char* parte : it->second) texto += QString::fromUtf8(parte) + '\n';
    // The break added after the last piece leaves an empty string at the end of the split.
    // Skipping empty parts drops it; otherwise each code would gain a last row with number 0 and
    // no legend. For the same reason a blank line inside a literal does no harm. A line holding
    // only spaces is not empty, however, and would still come through as a row 0.
    for (const QString& l : texto.split('\n', Qt::SkipEmptyParts)) {
        // Skips the two digits and the space, then cuts at the bars: "05 ANB|2±2|V03 V04 -" gives
        // "ANB", "2±2" and "V03 V04 -". The width is fixed, so single digits need their leading
        // zero: "5 ANB" would still read as 5 but leave "NB" as the legend. Empty parts are kept
        // here, unlike in the line split, because position decides the meaning: KORKHAUS row 05
        // has no norm, and dropping the gap between its two bars would turn its formula into the
        // norm. A legend cannot contain a bar itself.
        const QStringList c = l.mid(3).split('|');
        // A fresh row for each line, so nothing carries over from the one before. All four values
        // set below come from this line alone.
        LinhaTexto r;
        // toInt reads base 10 by default, so the leading zero does not make the number octal and
        // "08" and "09" give 8 and 9. Text that is not a number gives 0 without a warning. Two
        // characters limit the numbers to 99: "100" would be read as 10. This is the number that
        // formulas refer to, so V03 means the row whose var is 3, not the third row of the list.
        // Renumbering a row therefore means changing the formulas of the same code that name it.
        r.var = l.left(2).toInt();
        // The legend is kept exactly as typed, with its unit and any inner dots or quotes. Where a
        // code holds two rows for a like-named value, a "(2)" tells them apart, as in rows 12 and
        // 14 of PDRFAC, so that mark is part of the text and should not be trimmed.
        r.legenda = c.value(0);
        // The norm stays text, such as "87.8±3.6" or "-3.5±2"; mean and deviation are not
        // separated or checked here. A row that ends right after its first bar, like "10
        // GoGn.Plano oclusal|", gives an empty string, which means that the value has no norm
        // rather than a norm of zero.
        r.norma = c.value(1);
        // Measured rows have only two parts. value(2) returns an empty string for them, where
        // indexing would run past the end of the list, and that empty string is what marks a row
        // as measured. Formulas are postfix, with each operator after its operands. Row 24 of USP,
        // "180 V25 - V26 -", means 180 less V25 less V26; with the norms of those rows, 65 and 90,
        // it gives 25, which is its own norm. Likewise "V01 V02 + V03 +" in JARABAK gives 123 +
        // 143 + 130 = 396.
        r.formula = c.value(2);
        // Rows keep the order of the table, which is not always numeric: USP ends with 19, 30, 33,
        // 5 and 24. In the table a computed row stands after the rows its formula reads, even when
        // its number is lower, as with row 10 of JARABAK, which adds rows 1 to 3. Sorting by
        // number would break that order for a reader working from top to bottom: row 5 of USP, for
        // instance, would still follow rows 3 and 4, but row 24 would come before rows 25 and 26.
        // Repeated numbers are not merged, so both rows would be returned.
        v.push_back(r);
    }
    // The rows hold their own strings, decoded from the literals, so they do not depend on the
    // joined text, which is gone once the function returns.
    return v;
}

}  // namespace lumeno::mundo
