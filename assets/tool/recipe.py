"""Recipe registry: which file of the tree is made by which function, with which values.

    from tool.recipe import recipe

    @recipe("globos/globo{n}.png", n=range(1, 9))
    def globo(n):
        ...                      # return a Canvas (.png/.jpg), a Sound (.mp3), bytes or str

One decorated function makes one file per combination of its axes (the keyword
arguments); the path is formatted with them. register() does the same imperatively,
for outputs read from a table. cost (a rough number of seconds) lets long work start
first.

Each output has a key: a hash of the recipe's own code (the function, the functions
and constants of its module it reaches, the tool modules it uses, with their extra
inputs such as font files or the Twemoji version) and of its values. An output is
remade only when its key changes or the file is gone.
"""
import hashlib
import inspect
import itertools
import os
import types
from dataclasses import dataclass, field

ASSETS_DIR = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
# Recipes live in assets/ and in each game's folder (games/<id>/art/).
SOURCE_DIRS = (ASSETS_DIR, os.path.join(os.path.dirname(ASSETS_DIR), "games"))
# Bumped when the way outputs are written changes (encoders, options).
WRITER_VERSION = "1"


@dataclass
class Output:
    path: str
    func: object
    params: dict
    cost: float = 1.0
    key: str = field(default="")

    @property
    def module(self):
        return self.func.__module__


REGISTRY = {}


def _add(path, func, params, cost):
    if path in REGISTRY:
        other = REGISTRY[path]
        raise ValueError(f"{path} is made twice: by {other.module}.{other.func.__name__} "
                         f"and {func.__module__}.{func.__name__}")
    REGISTRY[path] = Output(path, func, dict(params), cost)


def recipe(pattern, cost=1.0, **axes):
    """Declares the outputs of a function (see the module summary)."""
    def deco(func):
        names = list(axes)
        values = [list(axes[k]) for k in names]
        for combo in itertools.product(*values) if names else [()]:
            params = dict(zip(names, combo))
            _add(pattern.format(**params), func, params, cost)
        return func
    return deco


def register(path, func, cost=1.0, **params):
    """Declares one output made by func(**params)."""
    _add(path, func, params, cost)


def clear():
    REGISTRY.clear()


# --- keys ----------------------------------------------------------------------------

def _is_ours(obj):
    f = getattr(obj, "__file__", None) or getattr(inspect.getmodule(obj), "__file__", None)
    if not f or "node_modules" in f:
        return False
    f = os.path.abspath(f)
    return any(f.startswith(d + os.sep) for d in SOURCE_DIRS)


_module_cache = {}


def _module_print(mod):
    name = mod.__name__
    if name not in _module_cache:
        with open(mod.__file__, "rb") as f:
            h = hashlib.sha256(f.read())
        extra = getattr(mod, "fingerprint_extra", None)
        if callable(extra):
            h.update(str(extra()).encode())
        # Tool modules build on each other: include the ones this module imports.
        _module_cache[name] = "pending"
        # Tool modules build on each other: include the ones this module imports, whole
        # or by name ("from tool.audio import Sound").
        deps = set()
        for v in vars(mod).values():
            if isinstance(v, types.ModuleType):
                sub = v
            elif isinstance(v, (types.FunctionType, type)):
                sub = inspect.getmodule(v)
            else:
                continue
            if sub is not None and sub is not mod and _is_ours(sub):
                deps.add(sub)
        for sub in sorted(deps, key=lambda m: m.__name__):
            p = _module_print(sub)
            if p != "pending":
                h.update(p.encode())
        _module_cache[name] = h.hexdigest()
    return _module_cache[name]


def _code_names(code):
    names = set(code.co_names)
    for c in code.co_consts:
        if isinstance(c, types.CodeType):
            names |= _code_names(c)
    return names


def _func_print(func, h, seen):
    if func in seen:
        return
    seen.add(func)
    try:
        h.update(inspect.getsource(func).encode())
    except (OSError, TypeError):
        h.update(func.__qualname__.encode())
    g = func.__globals__
    for name in sorted(_code_names(func.__code__)):
        if name in g:
            _value_print(name, g[name], h, seen, func.__module__)


def _value_print(name, v, h, seen, home):
    if isinstance(v, types.ModuleType):
        if _is_ours(v):
            h.update(_module_print(v).encode())
    elif isinstance(v, (types.FunctionType, type)):
        if _is_ours(v):
            mod = inspect.getmodule(v)
            if mod is not None and mod.__name__ == home and isinstance(v, types.FunctionType):
                _func_print(v, h, seen)
            elif mod is not None:
                h.update(_module_print(mod).encode())
    elif isinstance(v, (int, float, str, bytes, bool, type(None))):
        h.update(f"{name}={v!r}".encode())
    elif isinstance(v, (tuple, list, dict)):
        h.update(f"{name}={_stable_repr(v)}".encode())
        # Tables of functions (a dispatch dict): their code counts too.
        items = v.values() if isinstance(v, dict) else v
        for x in items:
            if isinstance(x, (types.FunctionType, tuple, list, dict)):
                _value_print(name, x, h, seen, home)


def _stable_repr(v):
    if isinstance(v, dict):
        return "{" + ",".join(f"{_stable_repr(k)}:{_stable_repr(x)}" for k, x in v.items()) + "}"
    if isinstance(v, (list, tuple)):
        return "[" + ",".join(_stable_repr(x) for x in v) + "]"
    if callable(v):
        return getattr(v, "__module__", "") + "." + getattr(v, "__qualname__", type(v).__name__)
    r = repr(v)
    return r if " at 0x" not in r else type(v).__name__


def _writer_modules(path):
    """The modules that encode an output of this kind: part of every such output's key."""
    import importlib
    ext = os.path.splitext(path)[1].lower()
    name = {".mp3": "tool.audio", ".png": "tool.images", ".jpg": "tool.images", ".jpeg": "tool.images"}.get(ext)
    return [importlib.import_module(name)] if name else []


def compute_keys():
    for out in REGISTRY.values():
        h = hashlib.sha256(WRITER_VERSION.encode())
        for mod in _writer_modules(out.path):
            h.update(_module_print(mod).encode())
        _func_print(out.func, h, set())
        h.update(repr(sorted(out.params.items())).encode())
        h.update(out.path.encode())
        out.key = h.hexdigest()
