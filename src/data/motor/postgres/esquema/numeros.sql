-- Funções numéricas do VB: Int, Fix, Abs e Round guardam o tipo do argumento
-- (inteiro, real ou moeda); Sgn e as matemáticas com os erros do VB.

CREATE OR REPLACE FUNCTION jet.int(v double precision) RETURNS double precision LANGUAGE sql IMMUTABLE AS $$ SELECT floor(v) $$;

CREATE OR REPLACE FUNCTION jet.int(v numeric) RETURNS numeric LANGUAGE sql IMMUTABLE AS $$ SELECT floor(v) $$;

CREATE OR REPLACE FUNCTION jet.fix(v double precision) RETURNS double precision LANGUAGE sql IMMUTABLE AS $$ SELECT trunc(v) $$;

CREATE OR REPLACE FUNCTION jet.fix(v numeric) RETURNS numeric LANGUAGE sql IMMUTABLE AS $$ SELECT trunc(v) $$;

-- Round(número[, casas]): metade para o par, como o VB; casas de 0 a 22.
CREATE OR REPLACE FUNCTION jet.casas(c double precision) RETURNS integer LANGUAGE sql STABLE AS $$ SELECT CASE WHEN i < 0 OR i > 22 THEN jet.erro(5)::integer ELSE i::integer END FROM (SELECT jet.inteiro(c, -32768, 32767) AS i) s $$;

CREATE OR REPLACE FUNCTION jet.round(v double precision, c double precision DEFAULT 0) RETURNS double precision
LANGUAGE sql STABLE AS $$
SELECT CASE WHEN v IS NULL THEN NULL
            WHEN k = 0 THEN round(v)
            WHEN abs(v) > 1.7976931348623157e308 / power(10::double precision, k) THEN v
            ELSE round(v * power(10::double precision, k)) / power(10::double precision, k) END
FROM (SELECT CASE WHEN v IS NULL THEN 0 ELSE jet.casas(c) END AS k) s $$;

CREATE OR REPLACE FUNCTION jet.round(v numeric, c double precision DEFAULT 0) RETURNS numeric LANGUAGE sql STABLE AS $$ SELECT jet.round(v::double precision, c)::numeric(19,4) $$;

-- Um inteiro continua o mesmo, mas as casas ainda são conferidas.
CREATE OR REPLACE FUNCTION jet.round(v bigint, c double precision DEFAULT 0) RETURNS bigint LANGUAGE sql STABLE AS $$ SELECT CASE WHEN v IS NULL THEN NULL WHEN jet.casas(c) >= 0 THEN v END $$;

CREATE OR REPLACE FUNCTION jet.sgn(v double precision) RETURNS integer LANGUAGE sql IMMUTABLE AS $$ SELECT sign(v)::integer $$;

-- As matemáticas: Nulo passa; fora do domínio é o erro 5, além do Double 6.
CREATE OR REPLACE FUNCTION jet.sqr(v double precision) RETURNS double precision LANGUAGE sql STABLE AS $$ SELECT CASE WHEN v < 0 THEN jet.erro(5)::double precision ELSE sqrt(v) END $$;

CREATE OR REPLACE FUNCTION jet.log(v double precision) RETURNS double precision LANGUAGE sql STABLE AS $$ SELECT CASE WHEN v <= 0 THEN jet.erro(5)::double precision ELSE ln(v) END $$;

CREATE OR REPLACE FUNCTION jet.exp(v double precision) RETURNS double precision LANGUAGE sql STABLE AS $$ SELECT CASE WHEN v > 709.782712893384 THEN jet.erro(6)::double precision WHEN v < -745.2 THEN 0 ELSE exp(v) END $$;

CREATE OR REPLACE FUNCTION jet.atn(v double precision) RETURNS double precision LANGUAGE sql IMMUTABLE AS $$ SELECT atan(v) $$;

CREATE OR REPLACE FUNCTION jet.sin(v double precision) RETURNS double precision LANGUAGE sql IMMUTABLE AS $$ SELECT sin(v) $$;

CREATE OR REPLACE FUNCTION jet.cos(v double precision) RETURNS double precision LANGUAGE sql IMMUTABLE AS $$ SELECT cos(v) $$;

CREATE OR REPLACE FUNCTION jet.tan(v double precision) RETURNS double precision LANGUAGE sql IMMUTABLE AS $$ SELECT tan(v) $$;

-- As funções financeiras do VB, com as mesmas fórmulas e recusas (5) do motor local.
CREATE OR REPLACE FUNCTION jet.exigir_finito(v double precision) RETURNS double precision LANGUAGE sql STABLE AS $$ SELECT CASE WHEN v IS NULL OR v = 'NaN' OR abs(v) = 'Infinity' THEN jet.erro(5)::double precision ELSE v END $$;

CREATE OR REPLACE FUNCTION jet.valor_futuro(r double precision, n double precision, p double precision, pv double precision, tipo double precision) RETURNS double precision LANGUAGE sql IMMUTABLE AS $$ SELECT CASE WHEN r = 0 THEN -(pv + p * n) ELSE -(pv * power(1 + r, n) + p * (1 + r * tipo) * (power(1 + r, n) - 1) / r) END $$;

CREATE OR REPLACE FUNCTION jet.pagamento(r double precision, n double precision, pv double precision, fv double precision, tipo double precision) RETURNS double precision LANGUAGE sql IMMUTABLE AS $$ SELECT CASE WHEN r = 0 THEN -(pv + fv) / n ELSE -(fv + pv * power(1 + r, n)) * r / ((1 + r * tipo) * (power(1 + r, n) - 1)) END $$;

CREATE OR REPLACE FUNCTION jet.juros(r double precision, per double precision, n double precision, pv double precision, fv double precision, tipo double precision) RETURNS double precision LANGUAGE sql IMMUTABLE AS $$
SELECT CASE WHEN per = 1 THEN CASE WHEN tipo <> 0 THEN 0 ELSE -pv * r END
            WHEN tipo <> 0 THEN (jet.valor_futuro(r, per - 2, p, pv, 1) - p) * r
            ELSE jet.valor_futuro(r, per - 1, p, pv, 0) * r END
FROM (SELECT jet.pagamento(r, n, pv, fv, tipo) AS p) s $$;

CREATE OR REPLACE FUNCTION jet.num(v double precision) RETURNS double precision LANGUAGE sql STABLE AS $$ SELECT coalesce(v, jet.erro(94)::double precision) $$;

CREATE OR REPLACE FUNCTION jet.fv(r double precision, n double precision, p double precision, pv double precision DEFAULT NULL, tipo double precision DEFAULT NULL) RETURNS double precision LANGUAGE sql STABLE AS $$ SELECT jet.exigir_finito(jet.valor_futuro(jet.num(r), jet.num(n), jet.num(p), coalesce(pv, 0), coalesce(tipo, 0))) $$;

CREATE OR REPLACE FUNCTION jet.pv(r double precision, n double precision, p double precision, fv double precision DEFAULT NULL, tipo double precision DEFAULT NULL) RETURNS double precision LANGUAGE sql STABLE AS $$
SELECT jet.exigir_finito(CASE WHEN r = 0 THEN -(f + p * n) ELSE -(f + p * (1 + r * t) * (power(1 + r, n) - 1) / r) / power(1 + r, n) END)
FROM (SELECT jet.num(r) AS r, jet.num(n) AS n, jet.num(p) AS p, coalesce(fv, 0) AS f, coalesce(tipo, 0) AS t) s $$;

CREATE OR REPLACE FUNCTION jet.pmt(r double precision, n double precision, pv double precision, fv double precision DEFAULT NULL, tipo double precision DEFAULT NULL) RETURNS double precision LANGUAGE sql STABLE AS $$ SELECT CASE WHEN jet.num(n) = 0 THEN jet.erro(5)::double precision ELSE jet.exigir_finito(jet.pagamento(jet.num(r), n, jet.num(pv), coalesce(fv, 0), coalesce(tipo, 0))) END $$;

CREATE OR REPLACE FUNCTION jet.nper(r double precision, p double precision, pv double precision, fv double precision DEFAULT NULL, tipo double precision DEFAULT NULL) RETURNS double precision LANGUAGE plpgsql STABLE AS $$
DECLARE f double precision := coalesce(fv, 0); t double precision := coalesce(tipo, 0); z double precision; razao double precision;
BEGIN
  PERFORM jet.num(r), jet.num(p), jet.num(pv);
  IF r = 0 THEN
    IF p = 0 THEN PERFORM jet.erro(5); END IF;
    RETURN jet.exigir_finito(-(pv + f) / p);
  END IF;
  z := p * (1 + r * t) / r;
  IF pv + z = 0 THEN PERFORM jet.erro(5); END IF;
  razao := (z - f) / (pv + z);
  IF NOT (razao > 0) OR r <= -1 THEN PERFORM jet.erro(5); END IF;
  RETURN jet.exigir_finito(ln(razao) / ln(1 + r));
END $$;

CREATE OR REPLACE FUNCTION jet.ipmt(r double precision, per double precision, n double precision, pv double precision, fv double precision DEFAULT NULL, tipo double precision DEFAULT NULL) RETURNS double precision LANGUAGE sql STABLE AS $$ SELECT CASE WHEN jet.num(per) < 1 OR per >= jet.num(n) + 1 THEN jet.erro(5)::double precision ELSE jet.exigir_finito(jet.juros(jet.num(r), per, n, jet.num(pv), coalesce(fv, 0), coalesce(tipo, 0))) END $$;

CREATE OR REPLACE FUNCTION jet.ppmt(r double precision, per double precision, n double precision, pv double precision, fv double precision DEFAULT NULL, tipo double precision DEFAULT NULL) RETURNS double precision LANGUAGE sql STABLE AS $$ SELECT CASE WHEN jet.num(per) < 1 OR per >= jet.num(n) + 1 THEN jet.erro(5)::double precision ELSE jet.exigir_finito(jet.pagamento(jet.num(r), n, jet.num(pv), coalesce(fv, 0), coalesce(tipo, 0)) - jet.juros(r, per, n, pv, coalesce(fv, 0), coalesce(tipo, 0))) END $$;

-- Rate: Newton a partir da estimativa; sem convergir em 20 passos, erro 5.
CREATE OR REPLACE FUNCTION jet.rate(n double precision, p double precision, pv double precision, fv double precision DEFAULT NULL, tipo double precision DEFAULT NULL, estimativa double precision DEFAULT NULL) RETURNS double precision LANGUAGE plpgsql STABLE AS $$
DECLARE f double precision := coalesce(fv, 0); t double precision := coalesce(tipo, 0); r double precision := coalesce(estimativa, 0.1);
  h double precision; valor double precision; derivada double precision; proxima double precision;
BEGIN
  PERFORM jet.num(n), jet.num(p), jet.num(pv);
  IF n <= 0 THEN PERFORM jet.erro(5); END IF;
  FOR passo IN 1..20 LOOP
    h := 1e-7 * greatest(1, abs(r));
    valor := jet.saldo_taxa(r, n, p, pv, f, t);
    derivada := (jet.saldo_taxa(r + h, n, p, pv, f, t) - jet.saldo_taxa(r - h, n, p, pv, f, t)) / (2 * h);
    EXIT WHEN valor IS NULL OR derivada IS NULL OR derivada = 0;
    proxima := r - valor / derivada;
    IF abs(proxima - r) < 1e-7 THEN RETURN proxima; END IF;
    r := proxima;
  END LOOP;
  PERFORM jet.erro(5);
  RETURN NULL;
EXCEPTION WHEN numeric_value_out_of_range OR invalid_argument_for_power_function THEN
  PERFORM jet.erro(5);
  RETURN NULL;
END $$;

CREATE OR REPLACE FUNCTION jet.saldo_taxa(r double precision, n double precision, p double precision, pv double precision, f double precision, t double precision) RETURNS double precision LANGUAGE sql IMMUTABLE AS $$ SELECT CASE WHEN r = 0 THEN pv + p * n + f ELSE -jet.valor_futuro(r, n, p, pv, t) + f END $$;

CREATE OR REPLACE FUNCTION jet.sln(c double precision, s double precision, v double precision) RETURNS double precision LANGUAGE sql STABLE AS $$ SELECT CASE WHEN jet.num(v) = 0 THEN jet.erro(5)::double precision ELSE (jet.num(c) - jet.num(s)) / v END $$;

CREATE OR REPLACE FUNCTION jet.syd(c double precision, s double precision, v double precision, per double precision) RETURNS double precision LANGUAGE sql STABLE AS $$ SELECT CASE WHEN jet.num(v) <= 0 OR jet.num(per) <= 0 OR per > v THEN jet.erro(5)::double precision ELSE (jet.num(c) - jet.num(s)) * (v - per + 1) * 2 / (v * (v + 1)) END $$;

-- DDB: saldo decrescente, sem passar do valor residual.
CREATE OR REPLACE FUNCTION jet.ddb(c double precision, s double precision, v double precision, per double precision, fator double precision DEFAULT NULL) RETURNS double precision LANGUAGE plpgsql STABLE AS $$
DECLARE f double precision := coalesce(fator, 2); taxa double precision; antes double precision; depois double precision;
BEGIN
  PERFORM jet.num(c), jet.num(s), jet.num(v), jet.num(per);
  IF c < 0 OR s < 0 OR v <= 0 OR per <= 0 OR per > v OR f <= 0 THEN PERFORM jet.erro(5); END IF;
  taxa := least(1, f / v);
  antes := CASE WHEN taxa >= 1 THEN CASE WHEN per = 1 THEN c ELSE 0 END ELSE c * power(1 - taxa, per - 1) END;
  depois := CASE WHEN taxa >= 1 THEN 0 ELSE c * power(1 - taxa, per) END;
  RETURN greatest(0, CASE WHEN depois < s THEN antes - s ELSE antes - depois END);
END $$;

-- Rnd: o gerador de 24 bits do VB, com a semente da sessão (começa na do VB).
CREATE OR REPLACE FUNCTION jet.rnd(n double precision DEFAULT NULL) RETURNS double precision LANGUAGE plpgsql VOLATILE AS $$
DECLARE s bigint := coalesce(nullif(current_setting('jet.rnd', true), '')::bigint, 327680); bits bigint;
BEGIN
  IF n < 0 THEN
    bits := jet.bits_single(n);
    s := ((bits & 16777215) + (bits >> 24)) & 16777215;
  END IF;
  IF n = 0 THEN RETURN s / 16777216.0; END IF;
  s := (s * 1140671485 + 12820163) & 16777215;
  PERFORM set_config('jet.rnd', s::text, false);
  RETURN s / 16777216.0;
END $$;

-- Os bits de um Single (IEEE de 32 bits), para a semente do Rnd negativo.
CREATE OR REPLACE FUNCTION jet.bits_single(v double precision) RETURNS bigint LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE f real := v::real; sinal bigint := CASE WHEN f < 0 THEN 2147483648 ELSE 0 END; a double precision := abs(f); e integer; m bigint;
BEGIN
  IF a = 0 THEN RETURN sinal; END IF;
  e := floor(log(2, a::numeric))::integer;
  IF a / power(2, e) >= 2 THEN e := e + 1; END IF;
  IF a / power(2, e) < 1 THEN e := e - 1; END IF;
  m := round((a / power(2, e) - 1) * 8388608)::bigint;
  RETURN sinal + ((e + 127)::bigint << 23) + m;
END $$;

-- RGB: acima de 255 vale 255; negativo é 5.
CREATE OR REPLACE FUNCTION jet.rgb(r double precision, g double precision, b double precision) RETURNS integer LANGUAGE sql STABLE AS $$ SELECT CASE WHEN least(vr, vg, vb) < 0 THEN jet.erro(5)::integer ELSE (least(vr, 255) + least(vg, 255) * 256 + least(vb, 255) * 65536)::integer END FROM (SELECT jet.inteiro(r, -2147483648, 2147483647) AS vr, jet.inteiro(g, -2147483648, 2147483647) AS vg, jet.inteiro(b, -2147483648, 2147483647) AS vb) s $$;

-- QBColor(0 a 15): as cores do QuickBasic como RGB.
CREATE OR REPLACE FUNCTION jet.qbcolor(c double precision) RETURNS integer LANGUAGE sql STABLE AS $$ SELECT CASE WHEN k < 0 OR k > 15 THEN jet.erro(5)::integer ELSE (ARRAY[0, 8388608, 32768, 8421376, 128, 8388736, 32896, 12632256, 8421504, 16711680, 65280, 16776960, 255, 16711935, 65535, 16777215])[k + 1] END FROM (SELECT jet.inteiro(c, -2147483648, 2147483647) AS k) s $$;

-- Partition(número, início, fim, intervalo): "início:fim" com a largura do fim mais um.
CREATE OR REPLACE FUNCTION jet.partition(n double precision, i double precision, f double precision, d double precision) RETURNS text LANGUAGE plpgsql STABLE AS $$
DECLARE numero bigint; inicio bigint; fim bigint; intervalo bigint; largura int; de bigint;
BEGIN
  IF n IS NULL THEN RETURN NULL; END IF;
  numero := jet.inteiro(n, -2147483648, 2147483647); inicio := jet.inteiro(i, -2147483648, 2147483647);
  fim := jet.inteiro(f, -2147483648, 2147483647); intervalo := jet.inteiro(d, -2147483648, 2147483647);
  IF inicio < 0 OR fim <= inicio OR intervalo < 1 THEN PERFORM jet.erro(5); END IF;
  largura := length(fim::text) + 1;
  IF numero < inicio THEN RETURN repeat(' ', largura) || ':' || lpad((inicio - 1)::text, largura); END IF;
  IF numero > fim THEN RETURN lpad((fim + 1)::text, largura) || ':' || repeat(' ', largura); END IF;
  de := inicio + (numero - inicio) / intervalo * intervalo;
  RETURN lpad(de::text, largura) || ':' || lpad(least(de + intervalo - 1, fim)::text, largura);
END $$;
