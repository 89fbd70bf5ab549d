-- Funções de data do VB sobre os números do Jet (dias desde 30/12/1899):
-- partes da data, DateAdd, DateDiff, DatePart, DateSerial, nomes em português.

CREATE OR REPLACE FUNCTION jet.agora() RETURNS double precision LANGUAGE sql STABLE AS $$ SELECT jet.data_jet(date_trunc('second', localtimestamp)) $$;

CREATE OR REPLACE FUNCTION jet.hoje() RETURNS double precision LANGUAGE sql STABLE AS $$ SELECT jet.data_jet(current_date::timestamp) $$;

CREATE OR REPLACE FUNCTION jet.hora_atual() RETURNS double precision LANGUAGE sql STABLE AS $$ SELECT floor(extract(epoch FROM localtime) * 1000)::bigint / 86400000.0::double precision $$;

-- Momento de uma data que aceita Nulo; longe de qualquer data, 6.
CREATE OR REPLACE FUNCTION jet.momento_exigido(v double precision) RETURNS timestamp LANGUAGE sql STABLE AS $$ SELECT CASE WHEN v IS NULL THEN NULL ELSE coalesce(jet.momento(v), jet.erro(6)::timestamp) END $$;

-- Data de um resultado, se estiver entre 01/01/100 e 31/12/9999; senão, 5.
CREATE OR REPLACE FUNCTION jet.resultado_data(m timestamp) RETURNS double precision LANGUAGE sql STABLE AS $$ SELECT CASE WHEN extract(year FROM m) BETWEEN 100 AND 9999 THEN jet.data_jet(m) ELSE jet.erro(5)::double precision END $$;

CREATE OR REPLACE FUNCTION jet.year(v double precision) RETURNS integer LANGUAGE sql STABLE AS $$ SELECT extract(year FROM jet.momento_exigido(v))::integer $$;

CREATE OR REPLACE FUNCTION jet.month(v double precision) RETURNS integer LANGUAGE sql STABLE AS $$ SELECT extract(month FROM jet.momento_exigido(v))::integer $$;

CREATE OR REPLACE FUNCTION jet.day(v double precision) RETURNS integer LANGUAGE sql STABLE AS $$ SELECT extract(day FROM jet.momento_exigido(v))::integer $$;

CREATE OR REPLACE FUNCTION jet.hour(v double precision) RETURNS integer LANGUAGE sql STABLE AS $$ SELECT extract(hour FROM jet.momento_exigido(v))::integer $$;

CREATE OR REPLACE FUNCTION jet.minute(v double precision) RETURNS integer LANGUAGE sql STABLE AS $$ SELECT extract(minute FROM jet.momento_exigido(v))::integer $$;

CREATE OR REPLACE FUNCTION jet.second(v double precision) RETURNS integer LANGUAGE sql STABLE AS $$ SELECT floor(extract(second FROM jet.momento_exigido(v)))::integer $$;

CREATE OR REPLACE FUNCTION jet.datevalue(v double precision) RETURNS double precision LANGUAGE sql STABLE AS $$ SELECT jet.data_jet(date_trunc('day', jet.momento_exigido(v))) $$;

CREATE OR REPLACE FUNCTION jet.timevalue(v double precision) RETURNS double precision LANGUAGE sql STABLE AS $$ SELECT jet.data_jet(timestamp '1899-12-30' + jet.momento_exigido(v)::time) $$;

-- Argumento opcional inteiro (ausente ou Nulo: o padrão); fora da faixa válida, 5.
CREATE OR REPLACE FUNCTION jet.opcao(v double precision, padrao integer, minimo integer, maximo integer) RETURNS integer LANGUAGE sql STABLE AS $$ SELECT CASE WHEN v IS NULL THEN padrao WHEN k < minimo OR k > maximo THEN jet.erro(5)::integer ELSE k::integer END FROM (SELECT CASE WHEN v IS NULL THEN 0 ELSE jet.inteiro(v, -32768, 32767) END AS k) s $$;

-- 1 a 7, contando do primeiro dia da semana (0 é o do sistema: domingo).
CREATE OR REPLACE FUNCTION jet.dia_da_semana(d date, primeiro integer) RETURNS integer LANGUAGE sql IMMUTABLE AS $$ SELECT ((extract(dow FROM d)::integer + 1 - CASE WHEN primeiro = 0 THEN 1 ELSE primeiro END + 7) % 7) + 1 $$;

CREATE OR REPLACE FUNCTION jet.inicio_da_semana(d date, primeiro integer) RETURNS date LANGUAGE sql IMMUTABLE AS $$ SELECT d + 1 - jet.dia_da_semana(d, primeiro) $$;

-- Primeira semana do ano: 1 a que tem 1º de janeiro, 2 a primeira com
-- quatro dias, 3 a primeira completa.
CREATE OR REPLACE FUNCTION jet.inicio_da_primeira_semana(ano integer, primeiro integer, semana integer) RETURNS date LANGUAGE sql IMMUTABLE AS $$ SELECT CASE WHEN semana = 2 AND dia > 4 THEN inicio + 7 WHEN semana = 3 AND dia <> 1 THEN inicio + 7 ELSE inicio END FROM (SELECT jet.inicio_da_semana(make_date(ano, 1, 1), primeiro) AS inicio, jet.dia_da_semana(make_date(ano, 1, 1), primeiro) AS dia) s $$;

-- Antes da primeira semana: a última semana do ano anterior.
CREATE OR REPLACE FUNCTION jet.semana_do_ano(d date, primeiro integer, semana integer) RETURNS integer LANGUAGE sql IMMUTABLE AS $$ SELECT (d - CASE WHEN d < i THEN jet.inicio_da_primeira_semana(extract(year FROM d)::integer - 1, primeiro, semana) ELSE i END) / 7 + 1 FROM (SELECT jet.inicio_da_primeira_semana(extract(year FROM d)::integer, primeiro, semana) AS i) s $$;

CREATE OR REPLACE FUNCTION jet.nome_dia_semana(dia integer, abreviado boolean) RETURNS text LANGUAGE sql IMMUTABLE AS $$ SELECT CASE WHEN abreviado THEN left(n, 3) ELSE n END FROM (SELECT (ARRAY['domingo', 'segunda-feira', 'terça-feira', 'quarta-feira', 'quinta-feira', 'sexta-feira', 'sábado'])[dia] AS n) s $$;

CREATE OR REPLACE FUNCTION jet.nome_mes(mes integer, abreviado boolean) RETURNS text LANGUAGE sql IMMUTABLE AS $$ SELECT CASE WHEN abreviado THEN left(n, 3) ELSE n END FROM (SELECT (ARRAY['janeiro', 'fevereiro', 'março', 'abril', 'maio', 'junho', 'julho', 'agosto', 'setembro', 'outubro', 'novembro', 'dezembro'])[mes] AS n) s $$;

-- Weekday(data[, primeiro dia]): 1 a 7, domingo primeiro por padrão.
CREATE OR REPLACE FUNCTION jet.weekday(v double precision, p double precision DEFAULT NULL) RETURNS integer LANGUAGE sql STABLE AS $$ SELECT CASE WHEN m IS NULL THEN NULL ELSE jet.dia_da_semana(m::date, jet.opcao(p, 1, 0, 7)) END FROM (SELECT jet.momento_exigido(v) AS m) s $$;

-- WeekdayName(dia[, abreviado[, primeiro dia]])
CREATE OR REPLACE FUNCTION jet.weekdayname(d double precision, abreviado boolean DEFAULT false, p double precision DEFAULT NULL) RETURNS text LANGUAGE sql STABLE AS $$ SELECT CASE WHEN k < 1 OR k > 7 THEN jet.erro(5) ELSE jet.nome_dia_semana(((k - 1 + CASE WHEN primeiro = 0 THEN 1 ELSE primeiro END - 1) % 7 + 1)::integer, abreviado) END FROM (SELECT jet.inteiro(d, -32768, 32767) AS k, jet.opcao(p, 0, 0, 7) AS primeiro) s $$;

CREATE OR REPLACE FUNCTION jet.monthname(m double precision, abreviado boolean DEFAULT false) RETURNS text LANGUAGE sql STABLE AS $$ SELECT CASE WHEN k < 1 OR k > 12 THEN jet.erro(5) ELSE jet.nome_mes(k::integer, abreviado) END FROM (SELECT jet.inteiro(m, -32768, 32767) AS k) s $$;

-- Intervalo de DateAdd, DateDiff e DatePart; outro texto é o erro 5.
CREATE OR REPLACE FUNCTION jet.intervalo(t text) RETURNS text LANGUAGE sql STABLE AS $$ SELECT CASE WHEN i IN ('yyyy', 'q', 'm', 'y', 'd', 'w', 'ww', 'h', 'n', 's') THEN i ELSE jet.erro(5) END FROM (SELECT lower(btrim(coalesce(t, ''), E' \t\n\r\f\v')) AS i) s $$;

-- DateAdd(intervalo, quantidade, data): meses que não têm o dia ficam no último dia.
CREATE OR REPLACE FUNCTION jet.dateadd(intervalo text, n double precision, v double precision)
RETURNS double precision LANGUAGE plpgsql STABLE AS $$
DECLARE i text; m timestamp; k double precision; meses double precision; segundos double precision;
BEGIN
  IF n IS NULL OR v IS NULL THEN RETURN NULL; END IF;
  i := jet.intervalo(intervalo);
  m := jet.momento_exigido(v);
  k := trunc(n);
  IF abs(k) > 1e12 THEN PERFORM jet.erro(5); END IF;
  IF i IN ('yyyy', 'q', 'm') THEN
    meses := k * CASE i WHEN 'yyyy' THEN 12 WHEN 'q' THEN 3 ELSE 1 END;
    IF abs(meses) > 200000 THEN PERFORM jet.erro(5); END IF;
    RETURN jet.resultado_data(m + make_interval(months => meses::integer));
  END IF;
  IF i IN ('y', 'd', 'w', 'ww') THEN
    IF i = 'ww' THEN k := k * 7; END IF;
    IF abs(k) > 5000000 THEN PERFORM jet.erro(5); END IF;
    RETURN jet.resultado_data(m + make_interval(days => k::integer));
  END IF;
  segundos := k * CASE i WHEN 'h' THEN 3600 WHEN 'n' THEN 60 ELSE 1 END;
  IF abs(segundos) > 4e11 THEN PERFORM jet.erro(5); END IF;
  RETURN jet.resultado_data(m + make_interval(secs => segundos));
END $$;

-- Segundos desde o dia zero, no calendário.
CREATE OR REPLACE FUNCTION jet.segundos(m timestamp) RETURNS bigint LANGUAGE sql IMMUTABLE AS $$ SELECT (m::date - date '1899-12-30')::bigint * 86400 + floor(extract(epoch FROM m::time))::bigint $$;

-- DateDiff(intervalo, data1, data2[, primeiro dia[, primeira semana]]):
-- conta as fronteiras do intervalo cruzadas de data1 a data2, como o VB.
CREATE OR REPLACE FUNCTION jet.datediff(intervalo text, v1 double precision, v2 double precision,
  p double precision DEFAULT NULL, s double precision DEFAULT NULL) RETURNS bigint LANGUAGE plpgsql STABLE AS $$
DECLARE i text; a timestamp; b timestamp; primeiro integer; da date; db date;
BEGIN
  IF v1 IS NULL OR v2 IS NULL THEN RETURN NULL; END IF;
  i := jet.intervalo(intervalo);
  a := jet.momento_exigido(v1);
  b := jet.momento_exigido(v2);
  primeiro := jet.opcao(p, 1, 0, 7);
  PERFORM jet.opcao(s, 1, 0, 3);
  da := a::date;
  db := b::date;
  RETURN CASE i
    WHEN 'yyyy' THEN extract(year FROM db) - extract(year FROM da)
    WHEN 'q' THEN (extract(year FROM db) - extract(year FROM da)) * 4 + (extract(month FROM db)::integer - 1) / 3
                  - (extract(month FROM da)::integer - 1) / 3
    WHEN 'm' THEN (extract(year FROM db) - extract(year FROM da)) * 12 + extract(month FROM db) - extract(month FROM da)
    WHEN 'w' THEN (db - da) / 7
    WHEN 'ww' THEN (jet.inicio_da_semana(db, primeiro) - jet.inicio_da_semana(da, primeiro)) / 7
    WHEN 'h' THEN floor(jet.segundos(b) / 3600.0) - floor(jet.segundos(a) / 3600.0)
    WHEN 'n' THEN floor(jet.segundos(b) / 60.0) - floor(jet.segundos(a) / 60.0)
    WHEN 's' THEN jet.segundos(b) - jet.segundos(a)
    ELSE db - da END;
END $$;

-- DatePart(intervalo, data[, primeiro dia[, primeira semana]])
CREATE OR REPLACE FUNCTION jet.datepart(intervalo text, v double precision, p double precision DEFAULT NULL,
  s double precision DEFAULT NULL) RETURNS integer LANGUAGE plpgsql STABLE AS $$
DECLARE i text; m timestamp; primeiro integer; semana integer;
BEGIN
  IF v IS NULL THEN RETURN NULL; END IF;
  i := jet.intervalo(intervalo);
  m := jet.momento_exigido(v);
  primeiro := jet.opcao(p, 1, 0, 7);
  semana := jet.opcao(s, 1, 0, 3);
  RETURN CASE i
    WHEN 'yyyy' THEN extract(year FROM m)
    WHEN 'q' THEN extract(quarter FROM m)
    WHEN 'm' THEN extract(month FROM m)
    WHEN 'y' THEN extract(doy FROM m)
    WHEN 'd' THEN extract(day FROM m)
    WHEN 'w' THEN jet.dia_da_semana(m::date, primeiro)
    WHEN 'ww' THEN jet.semana_do_ano(m::date, primeiro, semana)
    WHEN 'h' THEN extract(hour FROM m)
    WHEN 'n' THEN extract(minute FROM m)
    ELSE floor(extract(second FROM m)) END;
END $$;

-- DateSerial(ano, mês, dia): mês e dia fora da faixa rolam para o lado;
-- ano de dois dígitos como o Windows.
CREATE OR REPLACE FUNCTION jet.dateserial(a double precision, m double precision, d double precision)
RETURNS double precision LANGUAGE plpgsql STABLE AS $$
DECLARE ano integer := jet.inteiro(a, -32768, 32767); mes integer := jet.inteiro(m, -32768, 32767);
  dia integer := jet.inteiro(d, -32768, 32767);
BEGIN
  ano := jet.completar_ano(ano);
  IF ano < -4000 THEN PERFORM jet.erro(5); END IF;
  RETURN jet.resultado_data(make_date(ano, 1, 1) + make_interval(months => mes - 1, days => dia - 1));
END $$;

-- TimeSerial(hora, minuto, segundo): o excesso rola para os dias; uma hora
-- negativa de menos de um dia fica só hora (TimeSerial(-10, 0, 0) é 14:00:00).
CREATE OR REPLACE FUNCTION jet.timeserial(h double precision, n double precision, s double precision) RETURNS double precision LANGUAGE sql STABLE AS $$ SELECT jet.resultado_data(timestamp '1899-12-30' + make_interval(secs => CASE WHEN t < 0 AND t > -86400 THEN t + 86400 ELSE t END)) FROM (SELECT jet.inteiro(h, -32768, 32767) * 3600 + jet.inteiro(n, -32768, 32767) * 60 + jet.inteiro(s, -32768, 32767) AS t) x $$;

-- Timer: segundos desde a meia-noite, em centésimos (um Single).
CREATE OR REPLACE FUNCTION jet.timer() RETURNS double precision LANGUAGE sql VOLATILE AS $$ SELECT (floor(extract(epoch FROM localtime) * 100) / 100)::real::double precision $$;
