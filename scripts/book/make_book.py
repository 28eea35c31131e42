#!/usr/bin/env python3
"""Writes book.txt, Quor's opening book, from named opening lines in SAN.

The source is the table of named openings in scripts/book/openings/*.tsv
(columns eco, name, pgn; public domain). The lines chosen below, by name, are
replayed from the start position with a small move generator of our own, and
each move is written in the engine's coordinate form (e2e4, e1g1, e7e8q). A
line is repeated once for each vote it should carry: the engine picks among
the book's continuations in proportion to the number of lines giving each.

Usage:
  python3 scripts/book/make_book.py          writes book.txt in the project root
  python3 scripts/book/make_book.py --check  converts every line of the source
                                             table (a test of the converter)
  python3 scripts/book/make_book.py --list   prints every source line converted,
                                             with its name and length

Python 3 standard library only. Any SAN the converter cannot read, any name
that is not in the table, and any chosen line outside 8 to 20 half-moves stops
the script with an error, and no book is written.
"""
import argparse
import csv
import os
import re
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
DEFAULT_SOURCE = os.path.join(ROOT, "scripts", "book", "openings")
MIN_PLIES, MAX_PLIES = 8, 20

# ---------------------------------------------------------------------------
# The book: named lines and the votes each carries. Main lines carry more
# votes than sidelines; the sum over the lines of a first move sets how often
# the engine opens with it. A name that occurs several times in the table
# (the same variation reached by different move orders) takes every one of its
# lines that is 8 to 20 half-moves long, unless the entry names the length
# of the one it means: (name, votes) or (name, votes, half-moves).
# ---------------------------------------------------------------------------
BOOK = [
    # --- 1. e4 e5: Spanish ---------------------------------------------------
    ("Ruy Lopez: Closed", 6, 17),                        # 9. h3, the main line
    ("Ruy Lopez: Closed, Breyer Defense", 3),
    ("Ruy Lopez: Closed, Chigorin Defense", 3, 20),
    ("Ruy Lopez: Closed, Zaitsev System", 2),
    ("Ruy Lopez: Marshall Attack", 3, 20),
    ("Ruy Lopez: Closed, Anti-Marshall", 2),
    ("Ruy Lopez: Closed, Martinez Variation", 1),
    ("Ruy Lopez: Open, Classical Defense", 2, 18),
    ("Ruy Lopez: Open, Berlin Variation", 1),
    ("Ruy Lopez: Berlin Defense, Berlin Wall", 4),
    ("Ruy Lopez: Exchange Variation, Normal Variation", 2),
    ("Ruy Lopez: Morphy Defense, Anderssen Variation", 2),
    # --- 1. e4 e5: Italian, Scotch, Petrov, Four Knights and the rest -------
    ("Italian Game: Classical Variation, Giuoco Pianissimo, Main Line", 5),
    ("Italian Game: Classical Variation, Giuoco Pianissimo, with a4 a5", 2),
    ("Italian Game: Giuoco Piano, Greco's Attack", 1),
    ("Italian Game: Two Knights Defense, Polerio Defense, Suhle Defense", 2),
    ("Italian Game: Two Knights Defense, Modern Bishop's Opening", 2, 10),
    ("Italian Game: Evans Gambit, McDonnell Defense, Main Line", 1),
    ("Scotch Game: Classical Variation, Blackburne Attack", 1),
    ("Scotch Game: Potter Variation", 1),
    ("Petrov's Defense: Classical Attack, Chigorin Variation, Main Line", 3),
    ("Petrov's Defense: Classical Attack, Mason Variation", 1),
    ("Petrov's Defense: Modern Attack, Trifunovic Variation", 1),
    ("Petrov's Defense: Nimzowitsch Attack", 1),
    ("Four Knights Game: Scotch Variation Accepted, Main Line", 1),
    ("Four Knights Game: Spanish Variation, Rubinstein Variation", 1, 9),
    ("Four Knights Game: Spanish Variation, Symmetrical Variation, Metger Unpin", 1),
    ("Four Knights Game: Glek System", 1),
    ("Philidor Defense: Lion Variation, Lion's Claw, with Be2 and c6", 1),
    ("Philidor Defense: Exchange Variation", 1),
    ("Vienna Game: Paulsen Variation", 1),
    ("King's Gambit Accepted: Kieseritzky Gambit, Berlin Defense", 1),
    # --- 1. e4 c5: Sicilian ---------------------------------------------------
    ("Sicilian Defense: Najdorf Variation, Main Line", 4),
    ("Sicilian Defense: Najdorf Variation, English Attack", 2, 15),
    ("Sicilian Defense: Najdorf Variation, Poisoned Pawn Accepted", 2),
    ("Sicilian Defense: Najdorf Variation, Opocensky Variation, Traditional Line", 2),
    ("Sicilian Defense: Najdorf Variation, Adams Attack", 1),
    ("Sicilian Defense: Scheveningen Variation, English Attack, with f3", 1),
    ("Sicilian Defense: Scheveningen Variation, Keres Attack", 2),
    ("Sicilian Defense: Scheveningen Variation, Classical Variation", 1, 14),
    ("Sicilian Defense: Scheveningen Variation, Classical Main Line", 1),
    ("Sicilian Defense: Dragon Variation, Yugoslav Attack, Main Line", 3, 19),
    ("Sicilian Defense: Dragon Variation, Classical Variation, Normal Line", 1),
    ("Sicilian Defense: Richter-Rauzer Variation, Classical Variation", 2, 19),
    ("Sicilian Defense: Richter-Rauzer Variation, Neo-Modern Variation", 1, 18),
    ("Sicilian Defense: Velimirovic Attack", 1),
    ("Sicilian Defense: Lasker-Pelikan Variation, Sveshnikov Variation", 4, 20),
    ("Sicilian Defense: Lasker-Pelikan Variation, Sveshnikov Variation, Novosibirsk Variation", 1),
    ("Sicilian Defense: Kalashnikov Variation", 1),
    ("Sicilian Defense: Accelerated Dragon, Maróczy Bind, Gurgenidze Variation", 1),
    ("Sicilian Defense: Accelerated Dragon, Modern Bc4 Variation", 1),
    ("Sicilian Defense: Taimanov Variation, Bastrikov Variation", 3, 13),
    ("Sicilian Defense: Kan Variation, Modern Variation", 2),
    ("Sicilian Defense: Alapin Variation, Barmen Defense, Modern Line", 1),
    ("Sicilian Defense: Closed", 1, 11),
    ("Sicilian Defense: Grand Prix Attack, Schofman Variation", 1),
    ("Sicilian Defense: Moscow Variation, Haag Gambit", 2),   # 7. d4, the main move
    ("Sicilian Defense: Moscow Variation, Sokolsky Variation", 1),
    ("Sicilian Defense: Smith-Morra Gambit Accepted, Classical Formation", 1),
    # --- 1. e4 e6: French -----------------------------------------------------
    ("French Defense: Winawer Variation, Poisoned Pawn Variation, Main Line", 2),
    ("French Defense: Winawer Variation, Positional Variation", 1, 17),
    ("French Defense: Steinitz Variation, Boleslavsky Variation", 3),
    ("French Defense: McCutcheon Variation, Lasker Variation", 1, 16),
    ("French Defense: Classical Variation, Burn Variation, Main Line", 2),
    ("French Defense: Alekhine-Chatard Attack", 1),
    ("French Defense: Tarrasch Variation, Closed Variation, Main Line", 2),
    ("French Defense: Tarrasch Variation, Open System, Main Line", 1, 17),
    ("French Defense: Tarrasch Variation, Chistyakov Defense, Modern Line", 1),
    ("French Defense: Advance Variation, Main Line", 2),
    ("French Defense: Advance Variation, Euwe Variation", 1),
    ("French Defense: Rubinstein Variation, Kasparov Attack", 2),
    ("French Defense: Rubinstein Variation, Fort Knox Variation", 1),
    # --- 1. e4 c6: Caro-Kann --------------------------------------------------
    ("Caro-Kann Defense: Classical Variation, Spassky Variation", 3),
    ("Caro-Kann Defense: Classical Variation", 2, 14),
    ("Caro-Kann Defense: Karpov Variation, Modern Main Line", 2),
    ("Caro-Kann Defense: Karpov Variation, Smyslov Variation, Main Line", 1),
    ("Caro-Kann Defense: Advance Variation, Van der Wiel Attack", 1),
    ("Caro-Kann Defense: Panov Attack, Main Line", 1),
    ("Caro-Kann Defense: Panov Attack, Modern Defense, Carlsbad Line", 1),
    ("Caro-Kann Defense: Exchange Variation, Rubinstein Variation", 1),
    ("Caro-Kann Defense: Two Knights Attack, Mindeno Variation, Exchange Line", 1),
    # --- 1. e4: other defences --------------------------------------------------
    ("Scandinavian Defense: Classical Variation", 2),
    ("Scandinavian Defense: Valencian Variation, Main Line", 1),
    ("Scandinavian Defense: Bronstein Variation", 1),
    ("Scandinavian Defense: Modern Variation, Gipslis Variation", 1),
    ("Pirc Defense: Classical Variation, Quiet System, Parma Defense", 1),
    ("Pirc Defense: Austrian Attack, Weiss Variation", 1),
    ("Pirc Defense: 150 Attack", 1),
    ("Modern Defense: Two Knights Variation, Suttles Variation", 1),
    ("Alekhine Defense: Modern Variation, Flohr Variation", 1),
    ("Alekhine Defense: Exchange Variation, Voronezh Variation", 1),
    ("Alekhine Defense: Four Pawns Attack, Main Line", 1),
    # --- 1. d4 d5: Queen's Gambit -------------------------------------------------
    ("Queen's Gambit Declined: Orthodox Defense, Main Line", 4, 14),
    ("Queen's Gambit Declined: Orthodox Defense, Bd3 Line", 2, 20),
    ("Queen's Gambit Declined: Tartakower Defense", 4),
    ("Queen's Gambit Declined: Lasker Defense, Main Line", 2),
    ("Queen's Gambit Declined: Exchange Variation, Reshevsky Variation", 2, 17),
    ("Queen's Gambit Declined: Harrwitz Attack, Main Line", 2),
    ("Queen's Gambit Declined: Cambridge Springs Defense, Bogoljubow Variation", 1),
    ("Queen's Gambit Declined: Ragozin Defense", 3),
    ("Queen's Gambit Declined: Semi-Tarrasch Defense, Main Line", 3),
    ("Queen's Gambit Declined: Albin Countergambit, Modern Line", 1),
    ("Tarrasch Defense: Classical Variation", 2, 16),
    ("Slav Defense: Czech Variation, Classical System, Main Line", 4),
    ("Slav Defense: Czech Variation, Carlsbad Variation", 1),
    ("Slav Defense: Quiet Variation, Schallopp Defense", 2, 10),
    ("Slav Defense: Exchange Variation, Trifunovic Variation", 1),
    ("Slav Defense: Chebanenko Variation", 2, 10),
    ("Semi-Slav Defense: Meran Variation", 4, 18),
    ("Semi-Slav Defense: Meran Variation, Wade Variation", 1),
    ("Semi-Slav Defense: Botvinnik Variation", 2, 17),
    ("Semi-Slav Defense: Moscow Variation", 2),
    ("Semi-Slav Defense: Stoltz Variation, Shabalov Attack", 1),
    ("Semi-Slav Defense: Marshall Gambit, Main Line", 1),
    ("Queen's Gambit Accepted: Classical Defense, Alekhine System, Main Line", 3, 17),
    ("Queen's Gambit Accepted: Classical Defense, Rubinstein Variation", 2, 13),
    ("Queen's Gambit Accepted: Normal Variation, Traditional System", 2, 13),
    ("Catalan Opening: Closed, Main Line", 4, 18),
    ("Catalan Opening: Open Defense, Classical Line", 2, 12),
    ("Catalan Opening: Open Defense, Alekhine Variation", 1),
    # --- 1. d4 Nf6: Indian defences -------------------------------------------------
    ("Nimzo-Indian Defense: Normal Variation, Gligoric System, Exchange Variation", 3, 17),
    ("Nimzo-Indian Defense: Normal Variation, Gligoric System, Bernstein Defense", 1, 18),
    ("Nimzo-Indian Defense: Classical Variation, Modern Variation", 4),
    ("Nimzo-Indian Defense: Classical Variation, Berlin Variation, Macieja System", 1),
    ("Nimzo-Indian Defense: Rubinstein System, Hübner Variation", 3, 16),
    ("Nimzo-Indian Defense: Sämisch Variation", 1, 11),
    ("Nimzo-Indian Defense: St. Petersburg Variation", 1, 14),
    ("Nimzo-Indian Defense: Romanishin Variation", 1),
    ("Queen's Indian Defense: Fianchetto Variation, Check Variation, Intermezzo Line", 4),
    ("Queen's Indian Defense: Kasparov-Petrosian Variation, Petrosian Attack", 2),
    ("Queen's Indian Defense: Classical Variation, Traditional Variation, Main Line", 1),
    ("Bogo-Indian Defense: Nimzowitsch Variation", 1),
    ("Bogo-Indian Defense: Retreat Variation", 1, 8),
    ("King's Indian Defense: Orthodox Variation, Classical System, Traditional Line", 5),
    ("King's Indian Defense: Orthodox Variation, Bayonet Attack, Sokolov's Line", 2),
    ("King's Indian Defense: Petrosian Variation, Stein Defense", 1),
    ("King's Indian Defense: Orthodox Variation, Gligoric-Taimanov System", 2),
    ("King's Indian Defense: Exchange Variation", 1),
    ("King's Indian Defense: Sämisch Variation, Panno Main Line", 1),
    ("King's Indian Defense: Sämisch Variation, Closed Variation, Main Line", 1),
    ("King's Indian Defense: Four Pawns Attack, Normal Attack", 1),
    ("King's Indian Defense: Averbakh Variation, Main Line", 1),
    ("King's Indian Defense: Fianchetto Variation, Classical Main Line", 3),
    ("King's Indian Defense: Fianchetto Variation, Panno Variation", 1),
    ("King's Indian Defense: Makogonov Variation", 1),
    ("Grünfeld Defense: Exchange Variation, Modern Exchange Variation", 3, 15),
    ("Grünfeld Defense: Exchange Variation, Modern Exchange Variation, Pawn Grab Line", 2),
    ("Grünfeld Defense: Exchange Variation, Spassky Variation", 1),
    ("Grünfeld Defense: Russian Variation, Hungarian Variation", 2),
    ("Grünfeld Defense: Russian Variation, Smyslov Variation", 1, 17),
    ("Grünfeld Defense: Three Knights Variation, Hungarian Variation", 1),
    ("Grünfeld Defense: Brinckmann Attack, Grünfeld Gambit, Capablanca Variation", 1),
    ("Benoni Defense: Classical Variation, Czerniak Defense", 2, 18),
    ("Benoni Defense: Fianchetto Variation, Hastings Defense", 1),
    ("Benoni Defense: Four Pawns Attack, Main Line", 1),
    ("Benko Gambit Accepted: Fianchetto Variation", 1),
    ("Benko Gambit Accepted: Yugoslav", 1, 17),
    # --- 1. d4: Dutch and the quiet systems ------------------------------------------
    ("Dutch Defense: Leningrad Variation, Warsaw Variation", 2),
    ("Dutch Defense: Stonewall Variation", 2, 14),
    ("Dutch Defense: Classical Variation, Ilyin-Zhenevsky Variation, Modern Main Line", 1),
    ("London System", 1),
    ("London System: Poisoned Pawn Variation", 1),
    # --- 1. c4: English ------------------------------------------------------------
    ("English Opening: King's English Variation, Four Knights Variation, Fianchetto Line", 2, 14),
    ("English Opening: King's English Variation, Four Knights Variation, Quiet Line", 2, 13),
    ("English Opening: King's English Variation, Reversed Closed Sicilian", 3, 12),
    ("English Opening: King's English Variation, Botvinnik System", 2),
    ("English Opening: Symmetrical Variation, Botvinnik System Reversed, with Nf3", 3, 14),
    ("English Opening: Symmetrical Variation, Double Fianchetto", 2),
    ("English Opening: Symmetrical, Hedgehog, Flexible Formation", 3),
    ("English Opening: Symmetrical Variation, Rubinstein Variation", 3, 12),
    ("English Opening: Symmetrical Variation, Mecking Variation", 2),
    ("English Opening: Anglo-Indian Defense, Anglo-Grünfeld Variation", 2, 10),
    ("English Opening: Agincourt Defense, Neo-Catalan Declined", 2, 11),
    ("English Opening: Anglo-Indian Defense, Queen's Indian Formation", 2),
    # --- 1. Nf3: Reti and the King's Indian Attack -----------------------------------
    ("Réti Opening: Anglo-Slav Variation", 3),
    ("Réti Opening: Anglo-Slav Variation, Bogoljubow Variation, Stonewall Line", 2),
    ("English Opening: Agincourt Defense, Neo-Catalan Declined", 3, 13),
    ("King's Indian Attack, with Bf5", 2, 11),
    ("King's Indian Attack: Keres Variation", 2, 16),
    ("King's Indian Attack: Sicilian Variation", 2, 9),
    ("Queen's Gambit Declined: Orthodox Defense, Capablanca Variation", 2),
    ("Semi-Slav Defense: Normal Variation", 2, 14),
]

# Main lines that the table names only by their first few moves, carried on
# with standard theory: (name, SAN moves, votes).
OWN_LINES = [
    ("Sicilian Defense: Nyezhmetdinov-Rossolimo Attack, Fianchetto Variation",
     "1. e4 c5 2. Nf3 Nc6 3. Bb5 g6 4. O-O Bg7 5. Re1 e5", 2),
    ("Sicilian Defense: Nyezhmetdinov-Rossolimo Attack, with Bxc6",
     "1. e4 c5 2. Nf3 Nc6 3. Bb5 g6 4. Bxc6 dxc6 5. d3 Bg7 6. h3 Nf6 7. Nc3", 2),
    ("Sicilian Defense: Alapin Variation, main line",
     "1. e4 c5 2. c3 Nf6 3. e5 Nd5 4. d4 cxd4 5. Nf3 Nc6 6. cxd4 d6 7. Bc4", 2),
    ("Scotch Game: Mieses Variation, main line",
     "1. e4 e5 2. Nf3 Nc6 3. d4 exd4 4. Nxd4 Nf6 5. Nxc6 bxc6 6. e5 Qe7 7. Qe2 Nd5 8. c4", 3),
    ("Caro-Kann Defense: Advance Variation, Short Variation",
     "1. e4 c6 2. d4 d5 3. e5 Bf5 4. Nf3 e6 5. Be2 c5 6. Be3", 2),
    ("London System, with d5 and c5",
     "1. d4 d5 2. Bf4 Nf6 3. e3 e6 4. Nf3 c5 5. c3 Nc6 6. Nbd2 Bd6 7. Bg3 O-O 8. Bd3", 3),
]


class ConversionError(Exception):
    pass


# ---------------------------------------------------------------------------
# Board and moves. Squares run a8 = 0 ... h8 = 7, a7 = 8 ... h1 = 63, as in
# the engine, so the text of a square is its file letter and 8 - row.
# Pieces are letters, upper case for White, "." for an empty square.
# ---------------------------------------------------------------------------
START = ("rnbqkbnr" "pppppppp" "........" "........"
         "........" "........" "PPPPPPPP" "RNBQKBNR")

KNIGHT_STEPS = [(-2, -1), (-2, 1), (-1, -2), (-1, 2), (1, -2), (1, 2), (2, -1), (2, 1)]
KING_STEPS = [(-1, -1), (-1, 0), (-1, 1), (0, -1), (0, 1), (1, -1), (1, 0), (1, 1)]
BISHOP_RAYS = [(-1, -1), (-1, 1), (1, -1), (1, 1)]
ROOK_RAYS = [(-1, 0), (1, 0), (0, -1), (0, 1)]


def square_name(sq):
    return "abcdefgh"[sq % 8] + str(8 - sq // 8)


def square_of(name):
    return "abcdefgh".index(name[0]) + 8 * (8 - int(name[1]))


def step(sq, d_row, d_col):
    row, col = sq // 8 + d_row, sq % 8 + d_col
    return row * 8 + col if 0 <= row < 8 and 0 <= col < 8 else None


def white(piece):
    return piece.isupper()


class Move:
    def __init__(self, frm, to, promo="", capture=False, castle=False, en_passant=False):
        self.frm, self.to, self.promo = frm, to, promo
        self.capture, self.castle, self.en_passant = capture, castle, en_passant

    def coordinate(self):
        return square_name(self.frm) + square_name(self.to) + self.promo.lower()


class Position:
    def __init__(self):
        self.board = list(START)
        self.white_to_move = True
        self.castling = set("KQkq")
        self.ep_square = None  # the square a pawn passed over on its double step

    def mine(self, piece):
        return piece != "." and white(piece) == self.white_to_move

    def theirs(self, piece):
        return piece != "." and white(piece) != self.white_to_move

    def attacked(self, sq, by_white):
        """Whether a piece of the given colour attacks sq."""
        b = self.board

        def is_(piece_sq, letter):
            return piece_sq is not None and b[piece_sq] == (letter if by_white else letter.lower())

        # A white pawn attacks upwards (towards row 0), so it stands one row below.
        pawn_row = 1 if by_white else -1
        if is_(step(sq, pawn_row, -1), "P") or is_(step(sq, pawn_row, 1), "P"):
            return True
        if any(is_(step(sq, dr, dc), "N") for dr, dc in KNIGHT_STEPS):
            return True
        if any(is_(step(sq, dr, dc), "K") for dr, dc in KING_STEPS):
            return True
        for rays, sliders in ((BISHOP_RAYS, "BQ"), (ROOK_RAYS, "RQ")):
            for dr, dc in rays:
                s = step(sq, dr, dc)
                while s is not None:
                    if b[s] != ".":
                        if any(is_(s, letter) for letter in sliders):
                            return True
                        break
                    s = step(s, dr, dc)
        return False

    def king_square(self, is_white):
        return self.board.index("K" if is_white else "k")

    def in_check(self):
        return self.attacked(self.king_square(self.white_to_move), not self.white_to_move)

    def pseudo_moves(self):
        b, moves = self.board, []
        for sq in range(64):
            piece = b[sq]
            if not self.mine(piece):
                continue
            kind = piece.upper()
            if kind == "P":
                self._pawn_moves(sq, moves)
                continue
            if kind in "NK":
                for dr, dc in (KNIGHT_STEPS if kind == "N" else KING_STEPS):
                    to = step(sq, dr, dc)
                    if to is not None and not self.mine(b[to]):
                        moves.append(Move(sq, to, capture=b[to] != "."))
                continue
            rays = {"B": BISHOP_RAYS, "R": ROOK_RAYS, "Q": BISHOP_RAYS + ROOK_RAYS}[kind]
            for dr, dc in rays:
                to = step(sq, dr, dc)
                while to is not None and not self.mine(b[to]):
                    moves.append(Move(sq, to, capture=b[to] != "."))
                    if b[to] != ".":
                        break
                    to = step(to, dr, dc)
        self._castling_moves(moves)
        return moves

    def _pawn_moves(self, sq, moves):
        b = self.board
        forward = -1 if self.white_to_move else 1
        start_row, last_row = (6, 0) if self.white_to_move else (1, 7)

        def add(to, capture=False, en_passant=False):
            if to // 8 == last_row:
                for promo in "NBRQ":
                    moves.append(Move(sq, to, promo, capture=capture))
            else:
                moves.append(Move(sq, to, capture=capture, en_passant=en_passant))

        one = step(sq, forward, 0)
        if one is not None and b[one] == ".":
            add(one)
            two = step(one, forward, 0)
            if sq // 8 == start_row and b[two] == ".":
                add(two)
        for dc in (-1, 1):
            to = step(sq, forward, dc)
            if to is None:
                continue
            if self.theirs(b[to]):
                add(to, capture=True)
            elif to == self.ep_square:
                add(to, capture=True, en_passant=True)

    def _castling_moves(self, moves):
        # (right, king from, king to, squares that must be empty, squares the king crosses)
        options = ([("K", 60, 62, (61, 62), (60, 61, 62)), ("Q", 60, 58, (57, 58, 59), (60, 59, 58))]
                   if self.white_to_move else
                   [("k", 4, 6, (5, 6), (4, 5, 6)), ("q", 4, 2, (1, 2, 3), (4, 3, 2))])
        for right, frm, to, empty, crossed in options:
            if right not in self.castling or self.board[frm] != ("K" if self.white_to_move else "k"):
                continue
            if any(self.board[s] != "." for s in empty):
                continue
            if any(self.attacked(s, not self.white_to_move) for s in crossed):
                continue
            moves.append(Move(frm, to, castle=True))

    def play(self, move):
        """Makes the move (which must be pseudo-legal)."""
        b = self.board
        piece = b[move.frm]
        b[move.to], b[move.frm] = piece, "."
        if move.en_passant:
            b[move.to + (8 if self.white_to_move else -8)] = "."
        if move.promo:
            b[move.to] = move.promo if self.white_to_move else move.promo.lower()
        if move.castle:
            rook_from, rook_to = {62: (63, 61), 58: (56, 59), 6: (7, 5), 2: (0, 3)}[move.to]
            b[rook_to], b[rook_from] = b[rook_from], "."
        # A move from or to a corner, or of a king, ends the rights it touches.
        for sq, rights in ((60, "KQ"), (63, "K"), (56, "Q"), (4, "kq"), (7, "k"), (0, "q")):
            if move.frm == sq or move.to == sq:
                self.castling -= set(rights)
        self.ep_square = None
        if piece.upper() == "P" and abs(move.to - move.frm) == 16:
            self.ep_square = (move.to + move.frm) // 2
        self.white_to_move = not self.white_to_move

    def copy(self):
        other = Position.__new__(Position)
        other.board = list(self.board)
        other.white_to_move = self.white_to_move
        other.castling = set(self.castling)
        other.ep_square = self.ep_square
        return other

    def legal_moves(self):
        legal = []
        for move in self.pseudo_moves():
            after = self.copy()
            after.play(move)
            if not after.attacked(after.king_square(self.white_to_move), after.white_to_move):
                legal.append(move)
        return legal


# ---------------------------------------------------------------------------
# SAN: Nf3, exd5, Nbd7, R1e2, e8=Q, O-O, O-O-O, with + or # for check and mate.
# ---------------------------------------------------------------------------
SAN_PATTERN = re.compile(r"^([NBRQK])?([a-h])?([1-8])?(x)?([a-h][1-8])(?:=([NBRQ]))?([+#])?$")
CASTLE_PATTERN = re.compile(r"^(O-O(?:-O)?)([+#])?$")


def san_to_move(position, san):
    """The legal move the SAN text names; ConversionError unless exactly one."""
    legal = position.legal_moves()
    castle = CASTLE_PATTERN.match(san)
    if castle:
        target = {True: {"O-O": 62, "O-O-O": 58}, False: {"O-O": 6, "O-O-O": 2}}
        to = target[position.white_to_move][castle.group(1)]
        found = [m for m in legal if m.castle and m.to == to]
        check_mark = castle.group(2)
    else:
        parts = SAN_PATTERN.match(san)
        if not parts:
            raise ConversionError(f"not a SAN move: {san!r}")
        kind, file_, rank, capture, dest, promo, check_mark = parts.groups()
        kind = kind or "P"
        to = square_of(dest)
        found = []
        for m in legal:
            if m.to != to or position.board[m.frm].upper() != kind or m.castle:
                continue
            # A pawn without a file letter pushes along its own file.
            from_file = file_ or (dest[0] if kind == "P" else None)
            if from_file and square_name(m.frm)[0] != from_file:
                continue
            if rank and square_name(m.frm)[1] != rank:
                continue
            if (promo or "") != m.promo:
                continue
            found.append(m)
        if len(found) == 1 and bool(capture) != found[0].capture:
            raise ConversionError(f"capture mark of {san!r} does not fit the position")
    if len(found) != 1:
        what = "no legal move" if not found else "several legal moves"
        raise ConversionError(f"{san!r} names {what} here")
    move = found[0]
    after = position.copy()
    after.play(move)
    gives_check = after.in_check()
    mate = gives_check and not after.legal_moves()
    expected_mark = "#" if mate else "+" if gives_check else None
    if check_mark != expected_mark:
        raise ConversionError(f"check mark of {san!r} does not fit the position")
    return move


MOVE_NUMBER = re.compile(r"^\d+\.(\.\.)?$")


def convert(pgn):
    """The coordinate texts of a SAN line with move numbers, from the start."""
    position, texts = Position(), []
    for token in pgn.split():
        if MOVE_NUMBER.match(token):
            continue
        move = san_to_move(position, token)
        texts.append(move.coordinate())
        position.play(move)
    return texts


# ---------------------------------------------------------------------------
# The source table and the book.
# ---------------------------------------------------------------------------
def read_table(source_dir):
    rows = []
    for letter in "abcde":
        path = os.path.join(source_dir, f"{letter}.tsv")
        with open(path, encoding="utf-8", newline="") as f:
            reader = csv.reader(f, delimiter="\t", quoting=csv.QUOTE_NONE)
            header = next(reader)
            if header != ["eco", "name", "pgn"]:
                raise ConversionError(f"{path}: unexpected header {header}")
            for number, row in enumerate(reader, start=2):
                if len(row) != 3:
                    raise ConversionError(f"{path}:{number}: expected 3 columns")
                rows.append((f"{path}:{number}", row[0], row[1], row[2]))
    return rows


def convert_row(where, name, pgn):
    try:
        return convert(pgn)
    except ConversionError as error:
        raise ConversionError(f"{where} ({name}): {error}") from None


def book_lines(rows):
    """[(name, coordinate texts, votes)] in the order of BOOK, then OWN_LINES."""
    by_name = {}
    for where, _eco, name, pgn in rows:
        by_name.setdefault(name, []).append((where, pgn))
    chosen = []
    for entry in BOOK:
        name, votes = entry[0], entry[1]
        plies = entry[2] if len(entry) > 2 else None
        if name not in by_name:
            raise ConversionError(f"no opening named {name!r} in the table")
        lines = []
        for where, pgn in by_name[name]:
            moves = convert_row(where, name, pgn)
            # The table holds a few rows twice; one copy is enough.
            if MIN_PLIES <= len(moves) <= MAX_PLIES and moves not in lines:
                if plies is None or len(moves) == plies:
                    lines.append(moves)
        if not lines:
            length = f"{plies}" if plies else f"{MIN_PLIES} to {MAX_PLIES}"
            raise ConversionError(f"{name!r}: no line of {length} half-moves")
        chosen += [(name, moves, votes) for moves in lines]
    for name, san, votes in OWN_LINES:
        moves = convert_row("own line", name, san)
        if not MIN_PLIES <= len(moves) <= MAX_PLIES:
            raise ConversionError(f"own line {name!r} has {len(moves)} half-moves")
        chosen.append((name, moves, votes))
    seen = {}
    for name, moves, _votes in chosen:
        key = " ".join(moves)
        if key in seen:
            raise ConversionError(f"{name!r} repeats the line of {seen[key]!r}: give it more votes instead")
        seen[key] = name
    return chosen


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--source", default=DEFAULT_SOURCE, help="directory of a.tsv ... e.tsv")
    parser.add_argument("--output", default=os.path.join(ROOT, "book.txt"))
    parser.add_argument("--check", action="store_true", help="convert every source line, write nothing")
    parser.add_argument("--list", action="store_true", help="print every source line converted")
    args = parser.parse_args()
    try:
        rows = read_table(args.source)
        if args.check or args.list:
            for where, eco, name, pgn in rows:
                moves = convert_row(where, name, pgn)
                if args.list:
                    print(f"{eco}\t{len(moves)}\t{name}\t{' '.join(moves)}")
            if args.check:
                print(f"{len(rows)} lines converted")
            return
        chosen = book_lines(rows)
    except ConversionError as error:
        sys.exit(f"make_book.py: {error}")
    text = "".join((" ".join(moves) + "\n") * votes for _name, moves, votes in chosen)
    with open(args.output, "w", encoding="ascii", newline="\n") as f:
        f.write(text)
    first_moves = {}
    for _name, moves, votes in chosen:
        first_moves[moves[0]] = first_moves.get(moves[0], 0) + votes
    total = sum(first_moves.values())
    spread = ", ".join(f"{m} {100 * n / total:.0f}%" for m, n in sorted(first_moves.items(), key=lambda x: -x[1]))
    print(f"{args.output}: {len(chosen)} distinct lines, {total} lines in all; first moves: {spread}")


if __name__ == "__main__":
    main()
