#pragma once
// What another user of the machine can do with what this one made: while an
// OtroUsuario lives, this process's files are reached as the user "nobody"
// (effective user and group, no supplementary groups). Only root can change
// its user: elsewhere Activo() is false and the test says so and skips.
#include <grp.h>
#include <sys/types.h>
#include <unistd.h>
#include <vector>

namespace veq::test {

class OtroUsuario {
public:
    static constexpr uid_t kNadie = 65534;
    static constexpr gid_t kNingunGrupo = 65534;

    OtroUsuario()
    {
        if (::geteuid() != 0)
            return;
        FGrupos.resize(size_t(::getgroups(0, nullptr)));
        ::getgroups(int(FGrupos.size()), FGrupos.data());
        FActivo = ::setgroups(0, nullptr) == 0 && ::setegid(kNingunGrupo) == 0 && ::seteuid(kNadie) == 0;
    }
    ~OtroUsuario()
    {
        if (::geteuid() != 0 && ::seteuid(0) != 0)
            return;
        ::setegid(0);
        ::setgroups(FGrupos.size(), FGrupos.data());
    }
    OtroUsuario(const OtroUsuario&) = delete;
    OtroUsuario& operator=(const OtroUsuario&) = delete;

    bool Activo() const { return FActivo; }

private:
    std::vector<gid_t> FGrupos;
    bool FActivo = false;
};

} // namespace veq::test
