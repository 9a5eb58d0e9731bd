#pragma once
// Connection of a set of nodes through a neighbour list.
#include <map>
#include <set>
#include <vector>

namespace zorvgen {

using Vecinos = std::map<int, std::set<int>>;

// True when every node of the set is reached from its first one through
// neighbours inside the set; an empty set has nothing to connect.
inline bool Conexo(const std::set<int>& nodos, const Vecinos& vecinos)
{
    if (nodos.empty())
        return true;
    std::set<int> vistos{*nodos.begin()};
    std::vector<int> pendientes{*nodos.begin()};
    while (!pendientes.empty()) {
        const int n = pendientes.back();
        pendientes.pop_back();
        const auto it = vecinos.find(n);
        if (it == vecinos.end())
            continue;
        for (int v : it->second) {
            if (nodos.count(v) && vistos.insert(v).second)
                pendientes.push_back(v);
        }
    }
    return vistos.size() == nodos.size();
}

} // namespace zorvgen
