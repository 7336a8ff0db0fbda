# A-grid vocabulary
def Lu(x,y): return [(x,y+4),(x+8,y+4),(x+4,y)]
def Ld(x,y): return [(x,y),(x+8,y),(x+4,y+4)]
def Ll(x,y): return [(x+4,y),(x+4,y+8),(x,y+4)]
def Lr(x,y): return [(x,y),(x,y+8),(x+4,y+4)]
def su(x,y): return [(x,y+2),(x+4,y+2),(x+2,y)]
def sd(x,y): return [(x,y),(x+4,y),(x+2,y+2)]
def sl(x,y): return [(x+2,y),(x+2,y+4),(x,y+2)]
def sr(x,y): return [(x,y),(x,y+4),(x+2,y+2)]
def Q(x,y): return [(x+2,y),(x+4,y+2),(x+2,y+4),(x,y+2)]
def Ph(x,y): return [(x,y),(x+4,y),(x+6,y+2),(x+2,y+2)]
def Pv(x,y): return [(x+2,y),(x+2,y+4),(x,y+6),(x,y+2)]
def corner(x,y,n,c):
    b={'tl':(x,y),'tr':(x+n,y),'bl':(x,y+n),'br':(x+n,y+n)}
    o={'tl':[(x+n,y),(x,y+n)],'tr':[(x,y),(x+n,y+n)],'bl':[(x,y),(x+n,y+n)],'br':[(x+n,y),(x,y+n)]}
    return [b[c]]+o[c]
def M(x,y,c): return corner(x,y,4,c)
# B-grid vocabulary
def L(x,y,c): return corner(x,y,4,c)
def s(x,y,c): return corner(x,y,2,c)
def q(x,y): return [(x,y),(x+2,y),(x+2,y+2),(x,y+2)]
def mu(x,y): return [(x,y+2),(x+4,y+2),(x+2,y)]
def md(x,y): return [(x,y),(x+4,y),(x+2,y+2)]
def ml(x,y): return [(x+2,y),(x+2,y+4),(x,y+2)]
def mr(x,y): return [(x,y),(x,y+4),(x+2,y+2)]
def pv(x,y): return [(x,y),(x,y+2),(x+2,y+4),(x+2,y+2)]
def ph(x,y): return [(x+2,y),(x+4,y),(x+2,y+2),(x,y+2)]
