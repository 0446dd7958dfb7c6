#!/usr/bin/env python3
"""Lists the writable static data of the engine's and the game's libraries (nm: symbols in .bss and
.data, which is where a mutable static lives, function-local ones included) and fails on any that
is not in the list below. State belongs to its world; what stays process-wide is here, each with
the reason it may.

  tools/check_statics.py LIBRARY...
"""

import re
import subprocess
import sys

# Demangled names, each with why it is process-wide.
ALLOWED = {
    "pw::ComponentTypes::global()::types": "registrations, made at start-up before any world runs",
    "pw::DataTypes::global()::types": "registrations, made at start-up before any world runs",
    "pw::AssetKinds::global()::kinds": "registrations, made at start-up before any world runs",
    "pw::(anonymous namespace)::names()::table": "the physics layers' names, set at start-up",
    "pw::AnimationController::operations[abi:cxx11]()::table": "a constant table, built on first use",
    "pw::(anonymous namespace)::propertyNames()::table": "material property ids, the same in every world",
    "pw::Material::mainColorId()::id": "a material property id, the same in every world",
    "pw::Material::mainTextureId()::id": "a material property id, the same in every world",
    "GameAssets::Scripts::GameHelper::UIHelper::MainTex": "a material property id, the same in every world",
    "GameAssets::Scripts::GameHelper::UIHelper::Progress": "a material property id, the same in every world",
    "pw::Mesh::primitive(pw::PrimitiveShape)::shapes": "the primitive meshes, made once and never changed",
    "pw::(anonymous namespace)::state()::s": "the process's log",
    "pw::Tracked::_table": "the handle table: one thread's at a time, checked in debug builds",
    "pw::(anonymous namespace)::owner()::id": "the thread the handle table belongs to (debug builds)",
    "pw::(anonymous namespace)::randomSuffix()::generator": "names temporary files of the preferences file only",
    "pw::PosixFileSystem::instance()::fileSystem": "stateless",
    "pw::(anonymous namespace)::heldFolders()::held":
        "the data folders this process holds locks on: a lock belongs to the process, not to a world",
    "pw::kFrameOrder": "a constant",
    "GameAssets::Scripts::GameManager::(anonymous namespace)::currentEncryption()::encryption":
        "the save encryption's settings, set at start-up",
    "GameAssets::Scripts::GameHelper::AnimatorHelper::_resolveHash[abi:cxx11]": "bound once to a constant table",
    "GameAssets::Scripts::GameHelper::AnimatorHelper::_getCurrentStateName[abi:cxx11]": "bound once to a constant table",
    "GameAssets::Scripts::GameHelper::AnimatorHelper::_getNextStateName[abi:cxx11]": "bound once to a constant table",
    "pw::(anonymous namespace)::g_setUpCount": "the platform's publisher service counts its set-ups",
    "GameAssets::Scripts::GamePlay::(anonymous namespace)::jointNames()::names": "the rig's joint names, a constant table built on first use",
    "GameAssets::Scripts::GamePlay::DailyPose::ComfortableRanges[abi:cxx11]()::ranges": "a constant table, built on first use",
    "pw::World::nextUniqueSlotNumber()::next": "hands out the numbers of the unique slots' types, once per type",
    "pw::World::nextSystemSlotNumber()::next": "hands out the numbers of the types systems are found by, once per type",
}
# Families of names (one per template argument), each with why it is process-wide.
ALLOWED_PATTERNS = {
    re.compile(r"^pw::World::uniqueSlot<.*>\(\)::slot$"): "a type's unique-slot number, the same in every world",
    re.compile(r"^pw::World::findSystem<.*>\(\) const::slot$"): "a type's system-slot number, the same in every world",
}

WRITABLE = re.compile(r"^\.(bss|data|tbss|tdata)")
READ_ONLY = re.compile(r"^\.data\.rel\.ro")
# The compiler's and the standard library's own.
NOT_OURS = re.compile(r"^(DW\.ref\.|std::|nlohmann::|guard variable|typeinfo|vtable|construction vtable|VTT)")


def writable_symbols(library):
    listing = subprocess.run(["nm", "-C", "--defined-only", "--format=sysv", library], capture_output=True, text=True,
                             check=True).stdout
    found = set()
    for line in listing.splitlines():
        fields = [f.strip() for f in line.split("|")]
        if len(fields) < 7:
            continue
        name, section = fields[0], fields[6]
        if WRITABLE.match(section) and not READ_ONLY.match(section) and not NOT_OURS.match(name):
            found.add(name)
    return found


def main(libraries):
    unknown = []
    for library in libraries:
        for name in sorted(writable_symbols(library)):
            if name not in ALLOWED and not any(p.match(name) for p in ALLOWED_PATTERNS):
                unknown.append(f"{library}: {name}")
    for line in unknown:
        print(f"mutable static state: {line} (belongs to a world, or to tools/check_statics.py's list with a reason)")
    return 1 if unknown else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
