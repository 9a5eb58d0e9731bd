#include "Contornos.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace Pinturas::detalle {

namespace {

// Outside the grid: the world goes on beyond the picture's edge.
constexpr int kVacio = -1;
// Smoothing passes; each one blends every free point halfway towards the
// middle of its two neighbours. A few more after the waves soften them.
constexpr int kPasadas = 24;
constexpr int kPasadasFinales = 3;
// Height of the waves of coasts and of borders, in pixels.
constexpr qreal kOlaCosta = 1.3;
constexpr qreal kOlaFrontera = 0.7;
// The nearest a curve comes to a cell's centre, in pixels along each axis:
// the centre pixel keeps its colour with a border stroke over the curve.
constexpr qreal kMargen = 1.6;
// How far the midpoint of an edge may slide along its edge.
constexpr qreal kDeslizamiento = 0.9;
// The least gap between two land cells that touch only at a corner.
constexpr qreal kHueco = 0.6;

enum class Clase { Ninguna, Costa, Frontera, Marco };

Clase ClaseDe(int a, int b)
{
    if (a == b || (a <= 0 && b <= 0))
        return Clase::Ninguna;
    if (a == 0 || b == 0)
        return Clase::Costa;
    if (a == kVacio || b == kVacio)
        return Clase::Marco;
    return Clase::Frontera;
}

struct Arista {
    int a = 0, b = 0; // the cells on either side
    Clase clase = Clase::Ninguna;
    int desde = 0, hasta = 0; // corner ids
    bool horizontal = false;
    QPoint tierra; // the land cell of a coast edge
};

// The edges between cells and the corners where they meet.
class Grafo {
public:
    Grafo(const Mundo& mundo, QSizeF celda) : C_(mundo.columnas), R_(mundo.filas), celda_(celda)
    {
        incidentes_.assign(size_t(C_ + 1) * (R_ + 1), {-1, -1, -1, -1});
        auto id = [&](int c, int r) {
            return c < 0 || r < 0 || c >= C_ || r >= R_ ? kVacio : mundo.paises[size_t(r) * C_ + c];
        };
        for (int j = 0; j <= R_; ++j)
            for (int c = 0; c < C_; ++c)
                Agregar(id(c, j - 1), id(c, j), Esquina(c, j), Esquina(c + 1, j), {c, id(c, j - 1) > 0 ? j - 1 : j});
        for (int r = 0; r < R_; ++r)
            for (int i = 0; i <= C_; ++i)
                Agregar(id(i - 1, r), id(i, r), Esquina(i, r), Esquina(i, r + 1), {id(i - 1, r) > 0 ? i - 1 : i, r});
    }

    int Esquinas() const { return static_cast<int>(incidentes_.size()); }
    const std::vector<Arista>& Aristas() const { return aristas_; }
    const std::array<int, 4>& Incidentes(int esquina) const { return incidentes_[esquina]; }
    int Otra(int arista, int esquina) const
    {
        const Arista& a = aristas_[arista];
        return a.desde == esquina ? a.hasta : a.desde;
    }
    QPointF Posicion(int esquina) const
    {
        return {(esquina % (C_ + 1)) * celda_.width(), (esquina / (C_ + 1)) * celda_.height()};
    }
    QPointF Medio(int arista) const
    {
        return (Posicion(aristas_[arista].desde) + Posicion(aristas_[arista].hasta)) / 2;
    }
    QSizeF Celda() const { return celda_; }
    QPoint Coordenadas(int esquina) const { return {esquina % (C_ + 1), esquina / (C_ + 1)}; }

private:
    int Esquina(int i, int j) const { return j * (C_ + 1) + i; }
    void Agregar(int a, int b, int desde, int hasta, QPoint tierra)
    {
        const Clase clase = ClaseDe(a, b);
        if (clase == Clase::Ninguna)
            return;
        const int n = static_cast<int>(aristas_.size());
        aristas_.push_back({a, b, clase, desde, hasta, hasta - desde == 1, tierra});
        for (int esquina : {desde, hasta})
            *std::find(incidentes_[esquina].begin(), incidentes_[esquina].end(), -1) = n;
    }

    int C_, R_;
    QSizeF celda_;
    std::vector<Arista> aristas_;
    std::vector<std::array<int, 4>> incidentes_;
};

// A run of edges: corners and edge midpoints alternating, starting with a
// corner; each point may move inside its box.
struct Cadena {
    std::vector<QPointF> p, bajo, alto;
    std::vector<bool> fijo;
    std::vector<int> esquina; // per point: its corner id, -1 for a midpoint
    std::vector<int> arista;  // per edge of the run
    bool cerrada = false;
    // Anchors at even indices, quadratic controls between; the curve passes
    // through point i at curva[4 * i].
    std::vector<QPointF> curva;

    int n() const { return static_cast<int>(p.size()); }
};

void Punto(Cadena& c, QPointF p, QPointF bajo, QPointF alto, int esquina)
{
    c.p.push_back({std::clamp(p.x(), bajo.x(), alto.x()), std::clamp(p.y(), bajo.y(), alto.y())});
    c.bajo.push_back(bajo);
    c.alto.push_back(alto);
    c.fijo.push_back(false);
    c.esquina.push_back(esquina);
}

struct Recorrido {
    const Grafo& g;
    std::vector<bool>& visitada;
    bool (*incluye)(Clase);
    const std::vector<bool>& pasa; // corners the run goes straight through

    int Grado(int esquina) const
    {
        int n = 0;
        for (int a : g.Incidentes(esquina))
            n += a >= 0 && incluye(g.Aristas()[a].clase);
        return n;
    }

    // Where land touches land only at a corner across the sea, each land cell
    // keeps its own corner, inside its own quarter: the sea runs through.
    void Esquina(Cadena& c, int esquina, int llegada) const
    {
        const QSizeF h(g.Celda().width() / 2 - kMargen, g.Celda().height() / 2 - kMargen);
        const QPointF p = g.Posicion(esquina);
        QPointF bajo = p - QPointF(h.width(), h.height()), alto = p + QPointF(h.width(), h.height());
        if (g.Aristas()[llegada].clase == Clase::Costa && Grado(esquina) == 4) {
            const QPoint t = g.Aristas()[llegada].tierra, e = g.Coordenadas(esquina);
            (t.x() < e.x() ? alto : bajo).rx() = p.x() + (t.x() < e.x() ? -kHueco : kHueco);
            (t.y() < e.y() ? alto : bajo).ry() = p.y() + (t.y() < e.y() ? -kHueco : kHueco);
        }
        Punto(c, p, bajo, alto, esquina);
    }

    void Medio(Cadena& c, int arista) const
    {
        const QSizeF h(g.Celda().width() / 2 - kMargen, g.Celda().height() / 2 - kMargen);
        const QSizeF holgura = g.Aristas()[arista].horizontal ? QSizeF(kDeslizamiento, h.height())
                                                             : QSizeF(h.width(), kDeslizamiento);
        const QPointF p = g.Medio(arista), d(holgura.width(), holgura.height());
        Punto(c, p, p - d, p + d, -1);
    }

    Cadena Desde(int inicio, int arista, bool cerrada) const
    {
        Cadena c;
        c.cerrada = cerrada;
        int esquina = inicio;
        Esquina(c, esquina, arista);
        for (;;) {
            visitada[arista] = true;
            c.arista.push_back(arista);
            Medio(c, arista);
            esquina = g.Otra(arista, esquina);
            const int siguiente = pasa[esquina] ? Siguiente(esquina, arista) : -1;
            if (cerrada && esquina == inicio && siguiente < 0)
                break;
            Esquina(c, esquina, arista);
            if (siguiente < 0)
                break;
            arista = siguiente;
        }
        if (!cerrada)
            c.fijo.front() = c.fijo.back() = true;
        return c;
    }

    // The next edge to follow from a corner; at a corner where four meet, the
    // one on the same land cell as the edge the run came by.
    int Siguiente(int esquina, int llegada = -1) const
    {
        const bool emparejar = llegada >= 0 && Grado(esquina) == 4;
        for (int a : g.Incidentes(esquina))
            if (a >= 0 && incluye(g.Aristas()[a].clase) && !visitada[a] &&
                (!emparejar || g.Aristas()[a].tierra == g.Aristas()[llegada].tierra))
                return a;
        return -1;
    }

    // Open runs from every corner they do not pass through, then the loops.
    std::vector<Cadena> Todas() const
    {
        std::vector<Cadena> cadenas;
        for (int k = 0; k < g.Esquinas(); ++k)
            if (!pasa[k])
                for (int a; (a = Siguiente(k)) >= 0;)
                    cadenas.push_back(Desde(k, a, false));
        for (int a = 0; a < static_cast<int>(g.Aristas().size()); ++a)
            if (incluye(g.Aristas()[a].clase) && !visitada[a])
                cadenas.push_back(Desde(g.Aristas()[a].desde, a, true));
        return cadenas;
    }
};

void Acotar(Cadena& c, int i, QPointF q)
{
    c.p[i] = {std::clamp(q.x(), c.bajo[i].x(), c.alto[i].x()), std::clamp(q.y(), c.bajo[i].y(), c.alto[i].y())};
}

void Suavizar(Cadena& c, int pasadas)
{
    const int n = c.n();
    for (int pasada = 0; pasada < pasadas; ++pasada) {
        const std::vector<QPointF> antes = c.p;
        for (int i = 0; i < n; ++i)
            if (!c.fijo[i])
                Acotar(c, i, antes[i] * 0.5 + (antes[(i + n - 1) % n] + antes[(i + 1) % n]) * 0.25);
    }
}

// A gentle, irregular waviness, so that long runs do not come out ruler
// straight. It depends only on where a point lies, so it is the same on both
// sides of a curve and the same on every run.
void Ondular(Cadena& c, qreal amplitud)
{
    const int n = c.n();
    const std::vector<QPointF> antes = c.p;
    for (int i = 0; i < n; ++i) {
        if (c.fijo[i])
            continue;
        const QPointF t = antes[(i + 1) % n] - antes[(i + n - 1) % n];
        const qreal largo = std::hypot(t.x(), t.y());
        if (largo == 0)
            continue;
        const QPointF& q = antes[i];
        const qreal onda = 0.6 * std::sin(q.x() * 0.23 + q.y() * 0.31) + 0.4 * std::sin(q.x() * 0.071 - q.y() * 0.093 + 1.7);
        Acotar(c, i, q + QPointF(-t.y(), t.x()) * (amplitud * onda / largo));
    }
}

void Moldear(Cadena& c, qreal ola)
{
    Suavizar(c, kPasadas);
    Ondular(c, ola);
    Suavizar(c, kPasadasFinales);
}

// The quadratic B-spline of the points, through the fixed ones, each free
// point's piece split at its middle so that the curve can be cut there.
void Curva(Cadena& c)
{
    const int n = c.n();
    auto medio = [&](int k) { return (c.p[(k + n) % n] + c.p[(k + 1) % n]) / 2; };
    auto sobre = [&](int i) {
        return c.fijo[i] ? c.p[i] : c.p[i] * 0.75 + (c.p[(i + n - 1) % n] + c.p[(i + 1) % n]) * 0.125;
    };
    auto pieza = [&](int i) {
        c.curva.push_back((medio(i - 1) + c.p[i]) / 2);
        c.curva.push_back(sobre(i));
        c.curva.push_back((c.p[i] + medio(i)) / 2);
        c.curva.push_back(medio(i));
    };
    c.curva.clear();
    c.curva.push_back(sobre(0));
    c.curva.push_back((c.p[0] + medio(0)) / 2);
    c.curva.push_back(medio(0));
    const int ultimo = c.cerrada ? n : n - 1;
    for (int i = 1; i < ultimo; ++i)
        pieza(i);
    c.curva.push_back((medio(ultimo - 1) + c.p[ultimo % n]) / 2);
    c.curva.push_back(sobre(ultimo % n));
}

// The curve between points a and b (going forward, round a loop if need be).
std::vector<QPointF> Tramo(const Cadena& c, int a, int b)
{
    std::vector<QPointF> t;
    if (b > a) {
        t.assign(c.curva.begin() + 4 * a, c.curva.begin() + 4 * b + 1);
    } else {
        t.assign(c.curva.begin() + 4 * a, c.curva.end());
        t.insert(t.end(), c.curva.begin() + 1, c.curva.begin() + 4 * b + 1);
    }
    return t;
}

// The curve as short straight steps: each quadratic piece spans a pixel or
// two, so two steps draw it smooth, and the painter need not flatten curves
// every time it draws.
void Seguir(QPainterPath& camino, const std::vector<QPointF>& puntos)
{
    for (size_t q = 1; q + 1 < puntos.size(); q += 2) {
        const QPointF& a = puntos[q - 1];
        const QPointF& c = puntos[q];
        const QPointF& b = puntos[q + 1];
        camino.lineTo(a * 0.25 + c * 0.5 + b * 0.25);
        camino.lineTo(b);
    }
}

void Trazar(QPainterPath& camino, const Cadena& c)
{
    camino.moveTo(c.curva.front());
    Seguir(camino, c.curva);
}

// A piece of a country's outline between two corners (-1 when it closes on itself).
struct Pieza {
    std::vector<QPointF> puntos;
    int a, b;
    int desde = -1, hasta = -1;
};

// Joins the pieces of one country into closed loops; any pairing of the
// pieces at a corner gives the same odd-even fill.
QPainterPath Contorno(std::vector<const Pieza*> piezas)
{
    QPainterPath camino;
    camino.setFillRule(Qt::OddEvenFill);
    std::vector<bool> usada(piezas.size(), false);
    for (size_t i = 0; i < piezas.size(); ++i) {
        if (usada[i])
            continue;
        usada[i] = true;
        camino.moveTo(piezas[i]->puntos.front());
        Seguir(camino, piezas[i]->puntos);
        int actual = piezas[i]->hasta;
        while (actual != piezas[i]->desde) {
            size_t j = 0;
            while (usada[j] || (piezas[j]->desde != actual && piezas[j]->hasta != actual))
                ++j;
            usada[j] = true;
            std::vector<QPointF> puntos = piezas[j]->puntos;
            if (piezas[j]->desde != actual)
                std::reverse(puntos.begin(), puntos.end());
            Seguir(camino, puntos);
            actual = piezas[j]->desde == actual ? piezas[j]->hasta : piezas[j]->desde;
        }
        camino.closeSubpath();
    }
    return camino;
}

// A loop round one sea cell: its four edges have four different land cells.
bool EsLago(const std::vector<Arista>& aristas, const Cadena& c)
{
    return c.cerrada && c.arista.size() == 4 && aristas[c.arista[0]].tierra != aristas[c.arista[2]].tierra;
}

bool EsCosta(Clase c)
{
    return c == Clase::Costa;
}

bool EsLimite(Clase c)
{
    return c == Clase::Frontera || c == Clase::Marco;
}

} // namespace

Contornos CalcularContornos(const Mundo& mundo, QSizeF celda)
{
    const Grafo g(mundo, celda);
    const auto& aristas = g.Aristas();
    std::vector<int> gradoCosta(g.Esquinas(), 0), gradoLimite(g.Esquinas(), 0);
    for (const Arista& a : aristas)
        for (int e : {a.desde, a.hasta})
            ++(a.clase == Clase::Costa ? gradoCosta : gradoLimite)[e];

    // Coasts go on through every corner with two coast edges, borders or not.
    std::vector<bool> pasaCosta(g.Esquinas()), pasaLimite(g.Esquinas());
    for (int k = 0; k < g.Esquinas(); ++k) {
        pasaCosta[k] = gradoCosta[k] == 2 || gradoCosta[k] == 4;
        if (gradoLimite[k] == 2 && gradoCosta[k] == 0) {
            std::array<std::pair<int, int>, 2> pares;
            int n = 0;
            for (int a : g.Incidentes(k))
                if (a >= 0 && aristas[a].clase != Clase::Costa)
                    pares[n++] = std::minmax(aristas[a].a, aristas[a].b);
            pasaLimite[k] = pares[0] == pares[1];
        }
    }
    std::vector<bool> visitada(aristas.size(), false);
    std::vector<Cadena> costas = Recorrido{g, visitada, EsCosta, pasaCosta}.Todas();
    std::vector<Cadena> limites = Recorrido{g, visitada, EsLimite, pasaLimite}.Todas();

    // Where a coast passes a corner: its chain and point, for the borders that end there.
    std::vector<std::pair<int, int>> enCosta(g.Esquinas(), {-1, -1});
    for (int c = 0; c < static_cast<int>(costas.size()); ++c) {
        Moldear(costas[c], kOlaCosta);
        Curva(costas[c]);
        for (int i = 0; i < costas[c].n(); ++i)
            if (costas[c].esquina[i] >= 0)
                enCosta[costas[c].esquina[i]] = {c, i};
    }
    for (Cadena& l : limites) {
        if (aristas[l.arista.front()].clase == Clase::Marco)
            std::fill(l.fijo.begin(), l.fijo.end(), true);
        for (int extremo : {0, l.n() - 1}) {
            if (l.cerrada || gradoCosta[l.esquina[extremo]] != 2)
                continue;
            const auto [c, i] = enCosta[l.esquina[extremo]];
            l.p[extremo] = costas[c].curva[4 * i];
        }
        Moldear(l, kOlaFrontera);
        Curva(l);
    }

    std::vector<Pieza> piezas;
    for (const Cadena& c : costas) {
        std::vector<int> cortes;
        for (int i = 0; i < c.n(); ++i)
            if (c.esquina[i] >= 0 && ((!c.cerrada && (i == 0 || i == c.n() - 1)) || gradoLimite[c.esquina[i]] > 0))
                cortes.push_back(i);
        auto tierra = [&](int i) {
            const Arista& a = aristas[c.arista[i / 2]];
            return a.a == 0 ? a.b : a.a;
        };
        if (cortes.empty()) {
            piezas.push_back({c.curva, tierra(0), 0});
            continue;
        }
        const size_t tramos = c.cerrada ? cortes.size() : cortes.size() - 1;
        for (size_t t = 0; t < tramos; ++t) {
            const int a = cortes[t], b = cortes[(t + 1) % cortes.size()];
            piezas.push_back({Tramo(c, a, b), tierra(a), 0, c.esquina[a], c.esquina[b]});
        }
    }
    for (const Cadena& l : limites) {
        const Arista& a = aristas[l.arista.front()];
        piezas.push_back({l.curva, a.a, a.b, l.cerrada ? -1 : l.esquina.front(), l.cerrada ? -1 : l.esquina.back()});
    }

    Contornos r;
    int mayor = 0;
    for (int id : mundo.paises)
        mayor = std::max(mayor, id);
    std::vector<std::vector<const Pieza*>> dePais(mayor + 1);
    for (const Pieza& pieza : piezas)
        for (int lado : {pieza.a, pieza.b})
            if (lado > 0)
                dePais[lado].push_back(&pieza);
    r.paises.resize(mayor + 1);
    for (int k = 1; k <= mayor; ++k)
        r.paises[k] = Contorno(dePais[k]);

    for (const Cadena& c : costas)
        Trazar(EsLago(aristas, c) ? r.lagos : r.costas, c);
    auto continente = [&](int pais) {
        return pais < static_cast<int>(mundo.continentes.size()) ? mundo.continentes[pais] : 0;
    };
    for (const Cadena& l : limites) {
        const Arista& a = aristas[l.arista.front()];
        if (a.clase == Clase::Frontera)
            Trazar(continente(a.a) == continente(a.b) ? r.fronteras : r.fronterasContinentales, l);
    }
    return r;
}

} // namespace Pinturas::detalle
